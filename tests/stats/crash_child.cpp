// The child of the crash test: records finished games into a data folder, in
// the order of the end of a game, until it is killed (or has recorded the
// number of games asked for). Anything the player would be told (a message,
// an integrity failure) ends it with status 3: after a crash, the next run
// must read every file without complaint.
#include "stats/stats_store.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>

namespace {

using namespace vellamor;

class FailingHost final : public store::StoreHost {
public:
    void message(std::string_view text) override { fail(text); }
    bool showAdvice(std::string_view text, int) override { return fail(text); }
    store::AdviceAnswer askAdvice(std::string_view text, bool) override {
        fail(text);
        return {};
    }
    void busy(bool) override {}
    static bool fail(std::string_view text) {
        std::fprintf(stderr, "told: %.*s\n", static_cast<int>(text.size()), text.data());
        std::_Exit(3);
    }
};

class FailingUi final : public stats::StatsUi {
public:
    void integrityFailure(std::string_view text) override { FailingHost::fail(text); }
    void newHiScore(stats::HiScoreKind, int, int, std::string_view) override {}
    bool confirmOverallChange(std::string_view player, long long, long long) override {
        FailingHost::fail(player);
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: stats_crash_child FOLDER SEED [GAMES]\n");
        return 2;
    }
    FailingHost host;
    FailingUi ui;
    stats::StatsStore store{store::DataFolder(argv[1]), host, ui};
    std::mt19937 rng(static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)));
    const long games = argc > 3 ? std::strtol(argv[3], nullptr, 10) : -1;
    const char* players[] = {"Anna", "Ben"};
    for (long n = 0; games < 0 || n < games; ++n) {
        const std::string player = players[rng() % 2];
        const int gameId = static_cast<int>(rng() % 12) * 700; // some custom games too
        const bool won = rng() % 3 == 0;
        const long long score = static_cast<long long>(rng() % 260) - 52;
        const long long seconds = static_cast<long long>(rng() % 900);
        const stats::Moment at{"20260314", "15:09:26", 2026, 3};

        store.ensureFiles(player);
        stats::LogLine line;
        line.end = at;
        line.seconds = seconds;
        line.gameId = gameId;
        line.gameName = "Game " + std::to_string(gameId);
        line.player = player;
        line.won = won;
        line.score = std::to_string(score);
        line.number = "0000000000042";
        store.appendLog(line);
        store.appendProgression(player, stats::progressionRecord(gameId, at.year, at.month, won));
        store.recordGame(gameId, player, won, score);
        store.recordSingleGame(gameId, player, won);
        stats::HiScoreResult r;
        r.id = gameId;
        r.player = player;
        r.name = line.gameName;
        r.at = at;
        r.seconds = seconds;
        r.score = score;
        r.won = won;
        r.number = line.number;
        store.recordHiScore(r);
        // One byte per recorded game on standard output: the test kills the
        // child only once it has recorded something.
        if (::write(STDOUT_FILENO, ".", 1) != 1) {
        }
    }
    return 0;
}
