// The fixed-width records: the Stat.dat record and its streaks, the hi-score
// entries and invented lists, the log line and the progression bytes.
#include "stats/records.h"

#include <gtest/gtest.h>

namespace vellamor::stats {
namespace {

TEST(StatRecordText, EmptyRecordAndLayout) {
    EXPECT_EQ(formatStatRecord({}),
              "000000 000000 000000 000000 000000 000000 000000000000 000000000000");
    StatRecord r{12, 3, 5, 2, 1, 0, -104};
    const std::string text = formatStatRecord(r);
    EXPECT_EQ(text.size(), kStatRecordWidth);
    EXPECT_EQ(text, "000012 000003 000005 000002 000001 000000 -00000000104 000000000000");
    EXPECT_EQ(parseStatRecord(text), r);
}

TEST(StatRecordText, StreaksOfWinWinLossWin) {
    StatRecord r;
    addGame(r, false, -40); // a loss when the winning streak is already 0
    EXPECT_EQ(r.currentWin, 0);
    EXPECT_EQ(r.currentLoss, 1);
    for (bool won : {true, true, false, true}) addGame(r, won, 100);
    EXPECT_EQ(r.won, 3);
    EXPECT_EQ(r.lost, 2);
    EXPECT_EQ(r.currentWin, 1);
    EXPECT_EQ(r.currentLoss, 0);
    EXPECT_EQ(r.longestWin, 2);
    EXPECT_EQ(r.longestLoss, 1);
    EXPECT_EQ(r.sum, 360);
}

TEST(StatRecordText, DamagedFieldsReadAsZeroAndStayInTheirField) {
    struct Case {
        const char* text;
        StatRecord want;
    } cases[] = {
        {"", {}},
        {"000007", {7}},
        {"00x007 000003 000005 000002 000001 000000 000000000104 000000000000", {0, 3, 5, 2, 1, 0, 104}},
        {"000007 000003", {7, 3}},
        {"000007000003 000005", {7, 3, 5}}, // fields are read at their columns
        {"-00001 000003 000000 000000 000000 000000 000000000000 000000000000", {0, 3}},
        {"\xff\xfe\x01 ====== [00] ]]]]", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseStatRecord(c.text), c.want) << c.text;
}

TEST(HiScoreText, EntryColumnsAndBlankPlaces) {
    Moment at{"20030305", "14:07:09", 2003, 3};
    const std::string e = formatHiScore(208, 321, at, "Player 1", "0000000012345", "Won ");
    ASSERT_EQ(e.size(), kHiScoreWidth);
    EXPECT_EQ(e.substr(0, 32), "000208 000321 20030305 14:07:09 ");
    EXPECT_EQ(e.substr(32, 30), "Player 1" + std::string(22, ' '));
    EXPECT_EQ(e.substr(63, 15), "0000000012345  ");
    EXPECT_EQ(e.substr(79), "Won  x");
    const HiScoreEntry p = parseHiScore(e);
    EXPECT_EQ(p.score, 208);
    EXPECT_EQ(p.seconds, 321);
    EXPECT_EQ(p.player, "Player 1");
    EXPECT_EQ(p.result, "Won");

    EXPECT_EQ(emptyHiScore(), std::string(84, ' ') + "x");
    EXPECT_EQ(normaliseHiScore(""), emptyHiScore());
    EXPECT_EQ(hiScoreRank(emptyHiScore()), kBlankScore);
    EXPECT_EQ(hiScoreTime(emptyHiScore()), kBlankTime);
    EXPECT_EQ(hiScoreRank(""), kBlankScore);
    EXPECT_EQ(hiScoreRank("00x012 000001"), 0); // does not parse: 0, not blank
    EXPECT_TRUE(parseHiScore(emptyHiScore()).empty);
}

TEST(HiScoreText, InventedScores) {
    using A = std::array<long long, kHiScorePlaces>;
    EXPECT_EQ(inventedGameScores({52, -1}),
              (A{52, 49, 46, 43, 40, 37, 34, 31, 28, 25, 22, 19, 16, 14, 12, 10, 8, 6, 4, 2}));
    EXPECT_EQ(inventedGameScores({104, -1}),
              (A{104, 98, 92, 86, 80, 74, 68, 62, 56, 50, 44, 38, 32, 27, 22, 17, 12, 7, 2, 1}));
    // A maximum score below 92 halves the scale; below 30 the steps are 2.
    EXPECT_EQ(inventedGameScores({32, 40}),
              (A{20, 18, 16, 14, 12, 10, 8, 6, 4, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(inventedGameScores({104, 500})[0], 52);
    EXPECT_EQ(inventedSeriesScores(5),
              (A{260, 240, 220, 200, 180, 160, 140, 120, 100, 80, 60, 40, 20, 15, 10, 5, 1, 1, 1, 1}));

    const Moment at{"20260101", "10:00:00", 2026, 1};
    const std::vector<std::string> list = inventedGameList({52, -1}, at);
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list[0].substr(0, 13), "000052 000260");
    EXPECT_EQ(list[0].substr(32, 2), "* ");
    EXPECT_EQ(list[0].substr(63, 15), "000000000000000");
    EXPECT_EQ(list[0].substr(79), "Won  x");
    const std::vector<std::string> series = inventedSeriesList(5, at);
    EXPECT_NE(series[0].substr(32, 30), list[0].substr(32, 30)); // another order of names
    EXPECT_EQ(series[0].substr(63, 15), "Y" + std::string(14, ' '));
}

TEST(LogText, LineColumns) {
    LogLine l;
    l.end = {"20030305", "14:07:09", 2003, 3};
    l.seconds = 95;
    l.gameId = 18;
    l.gameName = "Klondike";
    l.player = "Player 1";
    l.won = true;
    l.scoreMode = "01";
    l.score = "-12";
    l.number = "0000000004711";
    const std::string line = formatLogLine(l);
    ASSERT_EQ(line.size(), kLogWidth);
    EXPECT_EQ(line.substr(0, 30), "20030305 14:07:09 000095 0018 ");
    EXPECT_EQ(line.substr(81, 30), "Player 1" + std::string(22, ' '));
    EXPECT_EQ(line.substr(112, 35), "Won  01 -12    0000000004711   1300");
    const LogLine back = parseLogLine(line);
    EXPECT_EQ(back.gameId, 18);
    EXPECT_EQ(back.player, "Player 1");
    EXPECT_TRUE(back.won);
    EXPECT_EQ(back.score, "-12");
    EXPECT_EQ(back.seconds, 95);
    EXPECT_EQ(parseLogLine("").gameId, 0);
    EXPECT_FALSE(logGameId("20030305 14:07:09 000095 00x8"));
}

TEST(ProgressionBytes, GameMonthAndResult) {
    using R = ProgressionRecord;
    EXPECT_EQ(progressionRecord(18, 2003, 3, true), (R{33, 51, 36, 103}));
    EXPECT_EQ(progressionRecord(18, 1995, 12, false), (R{33, 51, 128, 62}));
    EXPECT_EQ(progressionRecord(8123, 2005, 1, true), (R{114, 56, 38, 101}));
    LogLine l;
    l.end = {"19951231", "23:59:59", 1995, 12};
    l.gameId = 18;
    EXPECT_EQ(progressionFromLog(formatLogLine(l)), (R{33, 51, 128, 62}));
    l.won = true;
    l.end.date = "20050131";
    EXPECT_EQ(progressionFromLog(formatLogLine(l)), (R{33, 51, 38, 101}));
    EXPECT_FALSE(progressionFromLog("20051331 00:00:00 000001 0018"));
    EXPECT_FALSE(progressionFromLog("garbage"));
}

} // namespace
} // namespace vellamor::stats
