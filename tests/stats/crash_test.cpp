// A process that records games is killed at random moments, 200 times. After
// every kill each statistics file is whole (the old or the new version), the
// next run reads every file without complaint, and no finished game is lost
// beyond the one being recorded at the moment of the kill.
#include "stats/protected_value.h"
#include "stats/stats_store.h"
#include "stats_fixture.h"
#include "store/sectioned_file.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vellamor::stats::testing {
namespace {

// Runs the child; unless it is to record a fixed number of games, kills it
// `delay` after it reported its first recorded game (so that every run
// records something however busy the machine is). Returns the wait status.
int runChild(const std::string& folder, unsigned seed, std::chrono::microseconds delay,
             long games = -1) {
    int done[2];
    if (::pipe(done) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(done[0]);
        ::dup2(done[1], STDOUT_FILENO);
        const std::string s = std::to_string(seed), g = std::to_string(games);
        ::execl(VELLAMOR_CRASH_CHILD, VELLAMOR_CRASH_CHILD, folder.c_str(), s.c_str(),
                games < 0 ? nullptr : g.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(done[1]);
    int status = 0;
    if (games < 0) {
        char c = 0;
        if (::read(done[0], &c, 1) == 1) std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
    }
    ::waitpid(pid, &status, 0);
    ::close(done[0]);
    return status;
}

// Every file of the folder, checked line by line; returns the games counted
// in Stat.dat.
long long checkFiles(const std::string& folder, StatsStore& stats) {
    store::testing::RecordingHost host;
    long long statGames = 0;
    // Stat.dat: every body line is a whole 67-character record.
    {
        store::SectionedFile f(folder + "Stat.dat", host);
        for (const std::string& s : f.listSections()) {
            if (s == "Version") continue;
            for (const auto& [key, value] : readSection(folder + "Stat.dat", s, host)) {
                EXPECT_EQ(value.size(), kStatRecordWidth) << s << " " << key;
                EXPECT_EQ(formatStatRecord(parseStatRecord(value)), value);
                const StatRecord r = parseStatRecord(value);
                statGames += r.won + r.lost;
            }
        }
    }
    // Hi-scores: twenty whole entries per list.
    {
        store::SectionedFile f(folder + "Stat_scr.dat", host);
        for (const std::string& s : f.listSections()) {
            if (s == "Version") continue;
            const auto lines = readSection(folder + "Stat_scr.dat", s, host);
            EXPECT_EQ(lines.size(), 20u) << s;
            for (const auto& [key, value] : lines) {
                EXPECT_EQ(value.size(), kHiScoreWidth) << s << " " << key;
                EXPECT_TRUE(value.ends_with(" x"));
            }
        }
    }
    // The overall totals agree with the best values they are made of.
    {
        store::SectionedFile f(folder + "Stat_glo.dat", host);
        for (const std::string& s : f.listSections()) {
            if (s == "Version") continue;
            const auto lines = readSection(folder + "Stat_glo.dat", s, host);
            long long t01 = -1;
            for (const auto& [key, value] : lines)
                if (key == "T01") t01 = decode(Layout::TotalA, unprotect(value))->value;
            EXPECT_EQ(t01, stats.overall(s).score) << s;
        }
    }
    // Single-game values pass their checks.
    for (const char* p : {"Anna", "Ben"})
        for (int g = 0; g < 12; ++g) EXPECT_TRUE(stats.readSingleGame(g * 700, p).ok);
    EXPECT_TRUE(host.messages.empty());
    return statGames;
}

TEST(CrashTest, KilledWhileRecordingLeavesWholeFiles) {
    TempFolder tmp;
    store::testing::RecordingHost host;
    RecordingUi ui;
    StatsStore stats{store::DataFolder(tmp.path()), host, ui};
    std::mt19937 rng(20260314);
    int killed = 0;
    for (int run = 0; run < 200; ++run) {
        // Short runs: the first of them start from missing files, the later
        // ones from files of a few hundred games.
        const auto delay = std::chrono::microseconds(rng() % 4000);
        const int status = runChild(tmp.path(), static_cast<unsigned>(rng()), delay);
        ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0)
            << "run " << run << ": the child complained (status " << WEXITSTATUS(status) << ")";
        if (WIFSIGNALED(status)) ++killed;
    }
    EXPECT_GT(killed, 150);

    const long long statGames = checkFiles(tmp.path(), stats);
    const long long logged = stats.logRecordCount();
    EXPECT_GE(logged, 200); // each run recorded at least one game
    // The log goes first: it may hold the game whose recording was cut.
    EXPECT_LE(statGames, logged);
    EXPECT_GE(statGames, logged - killed);
    long long progression = 0;
    for (const char* p : {"Anna", "Ben"})
        progression += static_cast<long long>(stats.readProgression(p).size());
    EXPECT_LE(logged - progression, killed);
    EXPECT_TRUE(ui.failures.empty());

    // The next run reads it all and records on.
    EXPECT_EQ(runChild(tmp.path(), 1, {}, 20), 0);
    EXPECT_EQ(stats.logRecordCount(), logged + 20);
    checkFiles(tmp.path(), stats);
}

} // namespace
} // namespace vellamor::stats::testing
