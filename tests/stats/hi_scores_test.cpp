// The hi-score lists: invented lists, the insertion order, clearing, and the
// overall score fed by every result.
#include "stats/protected_value.h"
#include "stats_fixture.h"

#include <gtest/gtest.h>

namespace vellamor::stats::testing {
namespace {

struct HiScoresTest : StatsFixture {
    HiScoreResult result(long long score, long long seconds, std::string player = "P") {
        HiScoreResult r;
        r.id = 18;
        r.player = std::move(player);
        r.name = "Klondike  ";
        r.at = {"20260102", "11:12:13", 2026, 1};
        r.score = score;
        r.seconds = seconds;
        r.won = true;
        r.number = "0000000004711";
        return r;
    }
    std::vector<HiScoreEntry> list() {
        std::vector<HiScoreEntry> out;
        for (const std::string& e : stats.readHiScores(HiScoreKind::Game, 18, "01", {}))
            out.push_back(parseHiScore(e));
        return out;
    }
};

TEST_F(HiScoresTest, ANewListIsInventedAndTheResultInserted) {
    stats.ensureFiles("P");
    EXPECT_EQ(stats.recordHiScore(result(50, 10)), 1); // after the invented 52
    ASSERT_EQ(ui.hiScores.size(), 1u);
    EXPECT_EQ(ui.hiScores[0].place, 1);
    EXPECT_EQ(ui.hiScores[0].message,
              "Congratulations! Your score has made the \"Klondike\" Hi-Scores list!");
    const std::vector<HiScoreEntry> l = list();
    EXPECT_EQ(l[0].score, 52);
    EXPECT_EQ(l[1].player, "P");
    EXPECT_EQ(l[1].number, "0000000004711");
    EXPECT_EQ(l[2].score, 49);
    EXPECT_EQ(l[19].score, 4); // the invented 2 fell out
    EXPECT_EQ(stats.overall("P").score, 50);
}

TEST_F(HiScoresTest, InsertionOrderOfEqualScoresAndTimes) {
    stats.ensureFiles("P");
    stats.readHiScores(HiScoreKind::Game, 18, "01", {}); // the invented list
    // Place 5 holds 37 in 185 seconds.
    EXPECT_EQ(stats.recordHiScore(result(37, 185)), 6); // equal: after it
    EXPECT_EQ(stats.recordHiScore(result(37, 184)), 5); // shorter: before it
    EXPECT_EQ(stats.recordHiScore(result(52, 100)), 0); // same as place 0, shorter time
    EXPECT_EQ(list()[0].player, "P");
    const std::string before = readFile(path("Stat_scr.dat"));
    ui.hiScores.clear();
    EXPECT_EQ(stats.recordHiScore(result(1, 5)), -1); // below all twenty: nothing written
    EXPECT_EQ(readFile(path("Stat_scr.dat")), before);
    EXPECT_TRUE(ui.hiScores.empty());
}

TEST_F(HiScoresTest, NoDialogWhenThePlayerTurnedItOff) {
    stats.ensureFiles("P");
    HiScoreResult r = result(60, 1);
    r.congratulate = false;
    EXPECT_EQ(stats.recordHiScore(r), 0);
    EXPECT_TRUE(ui.hiScores.empty());
}

TEST_F(HiScoresTest, ClearAllStartsEmptyListsAndTheFirstGameTakesPlaceZero) {
    stats.ensureFiles("P");
    stats.recordHiScore(result(50, 10));
    stats.clearHiScores(std::nullopt, std::nullopt, "01");
    EXPECT_FALSE(store::fileExists(path("Stat_glo.dat")));
    for (const HiScoreEntry& e : list()) EXPECT_TRUE(e.empty);
    stats.ensureFiles("P");
    EXPECT_EQ(stats.recordHiScore(result(-40, 10)), 0);
    const std::vector<HiScoreEntry> l = list();
    EXPECT_EQ(l[0].score, -40);
    EXPECT_TRUE(l[1].empty);
}

TEST_F(HiScoresTest, ClearingAPlayerTakesTheGameOutOfHisOverallScore) {
    stats.ensureFiles("P");
    stats.recordHiScore(result(50, 10, "P"));
    stats.recordHiScore(result(45, 10, "Q"));
    stats.recordHiScore(result(20, 10, "P"));
    stats.clearHiScores(std::string("P"), std::nullopt, "01");
    const std::vector<HiScoreEntry> l = list();
    for (const HiScoreEntry& e : l) EXPECT_NE(e.player, "P");
    EXPECT_EQ(l[3].player, "Q");
    EXPECT_TRUE(l[19].empty && l[18].empty && !l[17].empty);
    EXPECT_EQ(stats.overall("P").score, 0);
    EXPECT_EQ(stats.overall("Q").score, 45);
    EXPECT_TRUE(ui.failures.empty());
}

TEST_F(HiScoresTest, ResetAndSeriesLists) {
    stats.ensureFiles("P");
    stats.recordHiScore(result(50, 10));
    ASSERT_TRUE(stats.resetHiScores(18, "01"));
    const std::string text = readFile(path("Stat_scr.dat"));
    EXPECT_NE(text.find("01-20=" + emptyHiScore() + "\r\n"), std::string::npos);

    HiScoreResult s = result(300, 900);
    s.kind = HiScoreKind::Series;
    s.id = 1;
    s.seriesGames = 5;
    s.seriesPlayed = true;
    s.name = "Easy";
    EXPECT_EQ(stats.recordHiScore(s), 0);
    EXPECT_EQ(ui.hiScores.back().message, "Your score has made the \"Easy\" Series Hi-Scores list!");
    const std::vector<std::string> l = stats.readHiScores(HiScoreKind::Series, 1, "01", {}, 5);
    EXPECT_EQ(l[0].substr(63, 15), "Y" + std::string(14, ' '));
    EXPECT_EQ(parseHiScore(l[1]).score, 260);
    EXPECT_EQ(stats.overall("P").score, 50); // series do not feed the overall score
}

TEST_F(HiScoresTest, DamagedEntriesKeepTheirPlaceAndCountAsZero) {
    stats.ensureFiles("P");
    std::string lines;
    for (int i = 1; i <= 20; ++i)
        lines += "01-" + fixedNumber(i, 2) + "=" +
                 (i == 3 ? std::string("garbage") : formatHiScore(100 - i, 10, {}, "X", "", "Won ")) +
                 "\r\n";
    writeFile(path("Stat_scr.dat"), "[Version]\r\nVersion=0300\r\n\r\n[0018]\r\n" + lines);
    EXPECT_EQ(stats.recordHiScore(result(5, 10)), 2); // before the unreadable place (0)
    EXPECT_EQ(list()[3].score, 0);
}

} // namespace
} // namespace vellamor::stats::testing

namespace vellamor::stats::testing {
namespace {

TEST(HiScoreConversion, AnOldFileIsRewrittenInTheCurrentForm) {
    TempFolder tmp;
    store::testing::RecordingHost host;
    const std::string old80 = "000052 000260 20020101 10:00:00 Anna" + std::string(26, ' ') + " 000000000000000 Won";
    writeFile(tmp / "Stat_scr.dat", "[Version]\r\nVersion=0200\r\n\r\n[0018]\r\n01-01=" + old80 +
                                        "\r\n01-02=\r\n");
    ASSERT_TRUE(convertHiScoresAtStartUp(store::DataFolder(tmp.path()), host));
    const std::string text = readFile(tmp / "Stat_scr.dat");
    EXPECT_EQ(text, "[Version]\r\nVersion=0300\r\n\r\n\r\n[0018]\r\n01-01=" + old80 +
                        std::string(83 - old80.size(), ' ') + " x\r\n01-02=" + std::string(83, ' ') +
                        " x\r\n");
    // Current files are left alone.
    ASSERT_TRUE(convertHiScoresAtStartUp(store::DataFolder(tmp.path()), host));
    EXPECT_EQ(readFile(tmp / "Stat_scr.dat"), text);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(convertHiScoresAtStartUp(store::DataFolder(tmp.path() + "none/"), host));
}

} // namespace
} // namespace vellamor::stats::testing
