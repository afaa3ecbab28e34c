// The driver records finished games in a data folder (`run --data`), and
// prints what a data folder holds (`stats`).
#include "run_cli.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace vellamor::testing {
namespace {

// A fresh data folder below the temporary folder of the test files.
std::string dataFolder(const std::string& name) {
    const std::string marker = writeTempFile(name + ".marker", "");
    const std::string folder = marker.substr(0, marker.rfind('/') + 1) + name + "/";
    std::filesystem::remove_all(folder);
    return folder;
}

// Klondike with everything on the foundations but the King of hearts: one
// move wins (score -52 + 65 = 13).
constexpr const char* kWinScript =
    "deal\nclear\n"
    "pile Dest1 0011 0021 0031 0041 0051 0061 0071 0081 0091 0101 0111 0121\n"
    "pile Fila1 0131\n"
    "move 13 Dest1\nend\n";

TEST(StatsScript, RecordsEveryEndedGameAsTheProgramDoes) {
    const std::string dir = dataFolder("stats-record");
    CliResult r = runCli({"run", "--game", "0", "--data", dir, "--player", "Ann", "-"},
                         "deal\nend\nstats\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "won no seconds 0 score -52\n"
                     "won 0 lost 1 best-win 0 best-loss 1 cur-win 0 cur-loss 1 sum -52 run-won 0 "
                     "run-lost 1\n");
    for (const char* f : {"Stat.dat", "Stat_glo.dat", "Stat_scr.dat", "Series_scr.dat",
                          "Stat_log.dat", "Stat_prg_Ann.dat"})
        EXPECT_TRUE(std::filesystem::exists(dir + f)) << f;
    EXPECT_FALSE(std::filesystem::exists(dir + "Stat_uni.dat")); // a chosen number: not counted

    r = runCli({"run", "--game", "0", "--data", dir, "--player", "Ann", "-"},
               std::string(kWinScript) + "stats\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "sound: Foundation\ndone\n"
                     "hi-score: place 15: Congratulations! Your score has made the \"Klondike\" "
                     "Hi-Scores list!\n"
                     "won yes seconds 0 score 13\n"
                     "won 1 lost 1 best-win 1 best-loss 1 cur-win 1 cur-loss 0 sum -39 run-won 1 "
                     "run-lost 0\n");

    r = runCli({"stats", "--data", dir, "--player", "Ann", "--game", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = r.lines();
    ASSERT_EQ(lines.size(), 3u + 20u);
    EXPECT_EQ(lines[0], "game 0000 won 1 lost 1 best-win 1 best-loss 1 cur-win 1 cur-loss 0 sum -39");
    EXPECT_EQ(lines[1], "single-game 0000 won 0 lost 0"); // chosen numbers do not count there
    EXPECT_EQ(lines[2], "overall score 13 time 0");
    EXPECT_EQ(lines[3].substr(0, 26), "hi-score 1 score 52 time 2");
    EXPECT_NE(lines[17].find(" result Won number 0000000000000 player Ann"), std::string::npos)
        << lines[17];
}

TEST(StatsScript, NewGamesCountForTheSingleGameValues) {
    const std::string dir = dataFolder("stats-new");
    const CliResult r = runCli({"run", "--game", "0", "--data", dir, "-"},
                               "new\nnew\nend\ndeal\nend\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "won no seconds 0 score -52\nwon no seconds 0 score -52\n"
                     "won no seconds 0 score -52\n");
    const CliResult s = runCli({"stats", "--data", dir, "--game", "0"});
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_EQ(s.lines()[0].substr(0, 26), "game 0000 won 0 lost 3 bes");
    EXPECT_EQ(s.lines()[1], "single-game 0000 won 0 lost 2");
}

TEST(StatsScript, NothingIsRecordedWithoutDataOrWithStatisticsDisabled) {
    CliResult r = runCli({"run", "--game", "0", "-"}, "deal\nend\nstats\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("line 3: no data folder: run with --data DIR"), std::string::npos);

    const std::string dir = dataFolder("stats-disabled");
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "Cfg.dat") << "[Preference]\r\nDisable_Statistics=Y\r\n";
    r = runCli({"run", "--game", "0", "--data", dir, "-"}, "deal\nend\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "won no seconds 0 score -52 (not counted)\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "Stat.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir + "Stat_log.dat"));
}

TEST(StatsScript, BadArgumentsAreRefused) {
    expectRefused({"run", "--game", "0", "--data", "/tmp/x", "--player", "a/b", "-"},
                  "A Player name cannot contain any of the following characters");
    expectRefused({"run", "--game", "0", "--player", "Ann", "-"}, "usage:");
    expectRefused({"run", "--params", "x.txt", "--data", "/tmp/x", "-"}, "usage:");
    expectRefused({"stats"}, "usage:");
    expectRefused({"stats", "--data", "/nonexistent/folder"}, "no data folder");
    expectRefused({"stats", "--data", "/tmp", "--game", "12345"}, "must be a number");
}

TEST(StatsScript, ADamagedFileIsReadAsTheProgramReadsIt) {
    const std::string dir = dataFolder("stats-damaged");
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "Stat.dat", std::ios::binary)
        << "[Version]\r\nVersion=0300\r\n\r\n[0000]\r\nAnn=0000x2 000003\r\n";
    std::ofstream(dir + "Stat_uni.dat", std::ios::binary) << "[Ann]\r\nGW-0000=xyz\r\n";
    const CliResult r = runCli({"stats", "--data", dir, "--player", "Ann", "--game", "0"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = r.lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "game 0000 won 0 lost 3 best-win 0 best-loss 0 cur-win 0 cur-loss 0 sum 0");
    EXPECT_EQ(lines[1].substr(0, 66),
              "message: It appears as if the Internet Single Game Values are inco");
    EXPECT_TRUE(std::filesystem::exists(dir + "Stat_uni.dat")); // reported, left for the report
}

} // namespace
} // namespace vellamor::testing

namespace vellamor::testing {
namespace {

// The files that cannot be created are reported; the recording steps after
// them do not repeat it for every file they would write.
TEST(StatsScript, AnUnwritableDataFolderIsReportedOnce) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    const std::string dir = dataFolder("stats-readonly");
    std::filesystem::create_directories(dir);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read |
                                          std::filesystem::perms::owner_exec);
    const CliResult r = runCli({"run", "--game", "0", "--data", dir, "-"}, "deal\nend\n");
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = r.lines();
    ASSERT_GE(lines.size(), 2u) << r.out;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].substr(0, 30), "message: Cannot create the fil") << r.out;
    EXPECT_EQ(lines.back(), "won no seconds 0 score -52");
}

} // namespace
} // namespace vellamor::testing
