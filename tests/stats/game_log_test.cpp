// The game log and the progression files: appends that a crash cannot tear
// into a record, the record count, keep-last, and the rebuild from the log.
#include "stats_fixture.h"

#include <gtest/gtest.h>

namespace vellamor::stats::testing {
namespace {

struct GameLogTest : StatsFixture {
    LogLine line(int gameId, std::string player, bool won, std::string date = "20030305") {
        LogLine l;
        l.end = {date, "10:00:00", std::stoi(date.substr(0, 4)), std::stoi(date.substr(4, 2))};
        l.gameId = gameId;
        l.gameName = "Game " + std::to_string(gameId);
        l.player = std::move(player);
        l.won = won;
        l.score = "12";
        l.number = "0000000000001";
        return l;
    }
};

TEST_F(GameLogTest, RecordCountAndTornTails) {
    EXPECT_EQ(stats.logRecordCount(), 0); // missing: empty
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(stats.appendLog(line(i, "P", true)));
    EXPECT_EQ(readFile(path("Stat_log.dat")).size(), 3 * (kLogWidth + 2));
    EXPECT_EQ(stats.logRecordCount(), 3);

    // A crash in the middle of an append: the torn line is no record and is
    // cut off before the next line goes in.
    std::string text = readFile(path("Stat_log.dat"));
    writeFile(path("Stat_log.dat"), text + formatLogLine(line(9, "P", true)).substr(0, 60));
    EXPECT_EQ(stats.logRecordCount(), 3);
    EXPECT_EQ(stats.readLog().size(), 3u);
    ASSERT_TRUE(stats.appendLog(line(4, "P", false)));
    const std::vector<std::string> lines = stats.readLog();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(logGameId(lines[3]), 4);
    EXPECT_EQ(stats.logRecordCount(), 4);

    // A file whose first line is torn holds no record.
    writeFile(path("Stat_log.dat"), "20030305 10:0");
    EXPECT_EQ(stats.logRecordCount(), 0);
}

TEST_F(GameLogTest, KeepLastRecordsKeepsTheNewestInOrder) {
    for (int i = 0; i < 60; ++i) stats.appendLog(line(i, "P", i % 2 == 0));
    EXPECT_FALSE(stats.keepLastRecords(60, "P"));
    EXPECT_FALSE(stats.keepLastRecords(0, "P"));
    ASSERT_TRUE(stats.keepLastRecords(50, "P"));
    const std::vector<std::string> lines = stats.readLog();
    ASSERT_EQ(lines.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(logGameId(lines[static_cast<std::size_t>(i)]), i + 10);
    EXPECT_TRUE(store::testing::leftoverTemps(tmp.path()).empty());
}

TEST_F(GameLogTest, ProgressionAppendsAndRebuildsFromTheLog) {
    stats.ensureFiles("P");
    struct Game {
        int id;
        const char* player;
        bool won;
        const char* date;
    } games[] = {{18, "P", true, "20030305"},
                 {18, "Q", false, "20030306"},
                 {250, "P", false, "19951231"},
                 {7, "P", true, "20050101"}};
    for (const Game& g : games) {
        stats.appendLog(line(g.id, g.player, g.won, g.date));
        if (std::string(g.player) == "P") {
            const LogLine l = line(g.id, g.player, g.won, g.date);
            stats.appendProgression("P", progressionRecord(g.id, l.end.year, l.end.month, g.won));
        }
    }
    const std::vector<ProgressionRecord> recorded = stats.readProgression("P");
    using R = ProgressionRecord;
    EXPECT_EQ(recorded, (std::vector<R>{{33, 51, 36, 103}, {35, 83, 128, 62}, {33, 40, 38, 101}}));

    // Deleted, it comes back from the log at the next ensure with the same bytes.
    std::remove(path("Stat_prg_P.dat").c_str());
    ASSERT_TRUE(stats.ensureFiles("P"));
    EXPECT_EQ(stats.readProgression("P"), recorded);

    // A torn record is left out and cut off before the next append.
    writeFile(path("Stat_prg_P.dat"), readFile(path("Stat_prg_P.dat")) + "\x21\x33");
    EXPECT_EQ(stats.readProgression("P").size(), 3u);
    ASSERT_TRUE(stats.appendProgression("P", progressionRecord(1, 2026, 6, true)));
    EXPECT_EQ(readFile(path("Stat_prg_P.dat")).size(), 16u);
}

TEST_F(GameLogTest, ClearLogAndFilters) {
    stats.ensureFiles("P");
    stats.appendLog(line(18, "P", true));
    stats.appendLog(line(18, "Q", true));
    stats.appendLog(line(19, "P", true));
    std::string text = readFile(path("Stat_log.dat"));
    text += std::string(25, ' ') + "xx18" + std::string(118, ' ') + "\r\n"; // a game id that does not parse
    writeFile(path("Stat_log.dat"), text);
    ASSERT_TRUE(stats.filterLog(std::nullopt, 18));
    EXPECT_EQ(stats.readLog().size(), 2u);
    ASSERT_TRUE(stats.filterLog(std::string("P"), std::nullopt));
    EXPECT_EQ(stats.readLog().size(), 1u);
    ASSERT_TRUE(stats.clearLog("P"));
    EXPECT_FALSE(store::fileExists(path("Stat_log.dat")));
    EXPECT_FALSE(store::fileExists(path("Stat_prg_P.dat")));
}

} // namespace
} // namespace vellamor::stats::testing
