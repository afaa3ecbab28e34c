#include "stats_fixture.h"

#include <gtest/gtest.h>

using namespace vellamor::stats;

struct AllRecords : vellamor::stats::testing::StatsFixture {};

TEST_F(AllRecords, OnePassReadsWhatReadRecordReadsForEveryGame) {
    stats.ensureFiles("Ann");
    stats.recordGame(18, "Ann", true, 5);
    stats.recordGame(18, "Anna", false, 5);
    stats.recordGame(1, "Ann", false, 7);
    stats.recordGame(1, "Ann", true, 7);
    stats.recordGame(8001, "Ann", true, 1);
    stats.recordGame(2, "Bob", true, 1);
    const auto all = stats.readAllRecords("Ann");
    ASSERT_EQ(all.size(), 3u);
    for (int id : {18, 1, 8001})
        EXPECT_EQ(all.at(id), stats.readRecord(id, "Ann")) << id;
    EXPECT_EQ(all.at(1).won, 1);
    EXPECT_EQ(all.at(1).lost, 1);
    EXPECT_TRUE(stats.readAllRecords("Nobody").empty());
}

TEST_F(AllRecords, DamagedAndMissingFilesGiveWhatTheyHold) {
    EXPECT_TRUE(stats.readAllRecords("Ann").empty()); // no file yet
    // Lines before any section, other sections, a torn last line and LF ends.
    vellamor::stats::testing::writeFile(
        path("Stat.dat"), "Ann=junk\n[Version]\nAnn=0001\n[abcd]\nAnn=0001\n[0018]\nAnn=garbage\n"
                          "Ann=0000000002\n[0019]\r\nAnn=");
    const auto all = stats.readAllRecords("Ann");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.at(18), stats.readRecord(18, "Ann"));
    EXPECT_EQ(all.at(19), stats.readRecord(19, "Ann"));
}
