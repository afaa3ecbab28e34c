// `vellamor-cli solve`: verdict lines in deal order, the summary, and moves
// that `vellamor-cli run` replays to a win.
#include "run_cli.h"

#include <gtest/gtest.h>

#include <regex>

namespace vellamor {
namespace {

using namespace vellamor::testing;

TEST(SolveCommand, VerdictLinesAndSummary) {
    const CliResult r = runCli({"solve", "--game", "6", "--start", "3", "--end", "5", "--threads",
                                "2", "--budget", "100000"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = r.lines();
    ASSERT_EQ(lines.size(), 4u);
    const std::regex verdict(R"((\d+) (won|lost|unknown) \(\d+ ms, \d+ positions\))");
    for (int k = 0; k < 3; ++k) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[k], m, verdict)) << lines[k];
        EXPECT_EQ(m[1], std::to_string(3 + k));
    }
    EXPECT_TRUE(lines[3].starts_with("3 deals: ")) << lines[3];
}

TEST(SolveCommand, MovesReplayToAWin) {
    for (const char* game : {"0", "6"}) {
        const CliResult r =
            runCli({"solve", "--game", game, "--start", "1", "--end", "1", "--moves"});
        ASSERT_EQ(r.status, 0) << r.err;
        auto lines = r.lines();
        ASSERT_GE(lines.size(), 3u);
        ASSERT_TRUE(lines[0].starts_with("1 won")) << lines[0];
        std::string script = "deal\n";
        for (std::size_t k = 1; k + 1 < lines.size(); ++k) script += lines[k] + '\n';
        script += "won\n";
        const CliResult play = runCli({"run", "--game", game, "--number", "1", "-"}, script);
        ASSERT_EQ(play.status, 0) << play.err;
        EXPECT_EQ(play.lines().back(), "yes") << "game " << game;
        EXPECT_EQ(play.out.find("refused"), std::string::npos);
    }
}

TEST(SolveCommand, RefusesBadArguments) {
    expectRefused({"solve", "--start", "1", "--end", "2"}, "usage");
    expectRefused({"solve", "--game", "6", "--start", "5", "--end", "2"}, "is empty");
    expectRefused({"solve", "--game", "6", "--start", "x", "--end", "2"}, "--start \"x\"");
    expectRefused({"solve", "--game", "6", "--start", "1", "--end", "2", "--threads", "0"},
                  "a number 1-64");
    expectRefused({"solve", "--game", "6", "--start", "1", "--end", "2", "--budget"},
                  "needs a value");
    expectRefused({"solve", "--game", "6", "--start", "1", "--end", "2", "--fast"},
                  "unknown argument");
    expectRefused({"solve", "--game", "9999", "--start", "1", "--end", "2"}, "");
}

} // namespace
} // namespace vellamor
