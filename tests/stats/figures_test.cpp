#include "stats/figures.h"
#include "stats/protected_value.h"
#include "stats/publishing.h"

#include <gtest/gtest.h>

using namespace vellamor::stats;

TEST(Figures, PercentagesFollowTheOneRoundingRule) {
    const struct {
        long long won, lost;
        double w, l;
        const char *wText, *lText;
    } cases[] = {
        {1, 2, 33.3, 66.7, "33.3", "66.7"}, {2, 1, 66.7, 33.3, "66.7", "33.3"},
        {1, 1, 50, 50, "50", "50"},         {0, 0, 0, 100, "0", "100"},
        {1, 0, 100, 0, "100", "0"},         {1, 7, 12.5, 87.5, "12.5", "87.5"},
        {2, 998, 0.2, 99.8, "0.2", "99.8"},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(wonPercent(c.won, c.lost), c.w) << c.won << "/" << c.lost;
        EXPECT_DOUBLE_EQ(lostPercent(c.won, c.lost), c.l) << c.won << "/" << c.lost;
        EXPECT_EQ(formatPercent(wonPercent(c.won, c.lost)), c.wText);
        EXPECT_EQ(formatPercent(lostPercent(c.won, c.lost)), c.lText);
    }
    EXPECT_EQ(chanceText(chanceOf(3, 10)), "About 3 in 10");
    EXPECT_DOUBLE_EQ(chanceOf(3, 10).percent, 30);
    EXPECT_EQ(chanceText(chanceOf(0, 0)), "Customized game");
}

TEST(Figures, ListFiltersAndSummaryGroups) {
    // won, lost, average: accepted by All, Won, NotWon, Over, Under, NotPlayed
    const struct {
        long long won, lost;
        double av;
        bool expect[6];
    } cases[] = {
        {3, 1, 50, {true, true, false, true, false, false}},
        {0, 4, 10, {true, false, true, false, true, false}},
        {0, 0, 10, {true, false, false, false, true, true}},
        {0, 0, 0, {true, false, false, true, false, true}},
        {1, 1, 50, {true, true, false, true, false, false}},
    };
    for (const auto& c : cases)
        for (int f = 0; f < 6; ++f)
            EXPECT_EQ(listAccepts(static_cast<ListFilter>(f), c.won, c.lost, c.av), c.expect[f])
                << c.won << "/" << c.lost << " filter " << f;
    ThreeCounts t{1, 1, 1};
    EXPECT_DOUBLE_EQ(t.firstPercent(), 33.3);
    EXPECT_DOUBLE_EQ(t.secondPercent(), 33.3);
    EXPECT_DOUBLE_EQ(t.notPlayedPercent(), 33.4);
}

TEST(Figures, ProgressionRecordsDecodeAndMakeTheirPoints) {
    const ProgressionDate d95 = decodeProgression(progressionRecord(18, 1995, 7, true));
    EXPECT_EQ(d95.year, 1995);
    EXPECT_EQ(d95.month, 7);
    EXPECT_TRUE(d95.won);
    const ProgressionDate d05 = decodeProgression(progressionRecord(18, 2005, 12, false));
    EXPECT_EQ(d05.year, 2005);
    EXPECT_EQ(d05.month, 12);
    EXPECT_FALSE(d05.won);
    EXPECT_EQ(progressionGame(progressionRecord(1234, 2003, 3, true)), 1234);

    auto records = [](int n) {
        std::vector<ProgressionRecord> r;
        for (int i = 0; i < n; ++i)
            r.push_back(progressionRecord(18, 2003 + i / 12, i % 12 + 1, i % 3 == 0));
        return r;
    };
    auto p31 = progressionPoints(records(31), 18, 30);
    ASSERT_EQ(p31.size(), 31u);
    for (std::size_t i = 0; i < p31.size(); ++i)
        EXPECT_EQ(p31[i].record, static_cast<int>(i));
    auto p300 = progressionPoints(records(300), 18, 30);
    ASSERT_EQ(p300.size(), 31u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(p300[static_cast<std::size_t>(i)].record, i * 10);
    EXPECT_EQ(p300.back().record, 299);
    // Only the first, middle and last labels stay.
    int labelled = 0;
    for (const auto& p : p300)
        labelled += !p.label.empty();
    EXPECT_EQ(labelled, 3);
    EXPECT_EQ(p300.front().label, "Jan 03");
    // First record won: 100; then 1 of 2: 50.
    auto small = progressionPoints(records(2), 18, 30);
    EXPECT_DOUBLE_EQ(small[0].value, 100);
    EXPECT_DOUBLE_EQ(small[1].value, 50);
    // A single record is drawn twice; another game's records are left out.
    EXPECT_EQ(progressionPoints(records(1), 18, 30).size(), 2u);
    EXPECT_TRUE(progressionPoints(records(5), 19, 30).empty());
    // Months between: 2003-03 .. 2003-05 of the first 12 records.
    auto between = progressionPoints(records(12), -1, 150, 2003 * 12 + 2, 2003 * 12 + 4);
    ASSERT_EQ(between.size(), 3u);
    EXPECT_EQ(between.front().label, "Mar 03");
}

TEST(Publishing, SingleGameCodeCarriesTheGameIdTheValuesAndItsCheckSum) {
    std::vector<int> ranges;
    const RandomDigit zero = [&](int max) {
        ranges.push_back(max);
        return 0;
    };
    const std::string plain =
        singleGameCodePlain(1234, "5555555555XXXXXX", "6666666666YYYYYY", zero);
    // "0", 4th digit, "1", R, "30", R, "0", R; "3", R, 1st, R, 2nd and 3rd, R, 4th, R.
    EXPECT_EQ(plain.substr(0, 18), "041030000"
                                   "301023040");
    EXPECT_EQ(plain.substr(18, 20), "55555555556666666666");
    EXPECT_EQ(plain.substr(38), fixedNumber(checkSum(plain.substr(0, 38)), 8));
    EXPECT_EQ(ranges, (std::vector<int>{1, 8, 8, 4, 8, 2, 8}));
    const std::string code = singleGameCode(18, protect("0000000001"), protect("0000000002"), zero);
    EXPECT_EQ(unprotect(code).substr(18, 20), "00000000010000000002");
}
