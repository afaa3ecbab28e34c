#include "players/multi_player.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace vellamor::players {
namespace {

struct MultiPlayerTest : ::testing::Test {
    store::testing::TempFolder tmp;
    store::testing::RecordingHost host;
    store::Settings cfg{store::DataFolder(tmp.path()), &host};

    // The players and the "same number" marks of `games` new games.
    std::pair<std::vector<std::string>, std::vector<bool>> play(int games) {
        std::pair<std::vector<std::string>, std::vector<bool>> out;
        int slot = 1;
        for (int i = 0; i < games; ++i) {
            const Turn t = nextTurn(cfg, slot);
            out.first.push_back(t.player);
            out.second.push_back(t.sameNumber);
            slot = t.nextSlot;
        }
        return out;
    }
};

TEST_F(MultiPlayerTest, ChoiceChecks) {
    struct Case {
        MultiPlayerChoice c;
        std::string_view problem;
    } cases[] = {
        {{{"Ann", "", "Cy"}, 2, false}, msg::kSelectTwo},
        {{{"Ann", "Bob", ""}, 3, false}, msg::kSelectThree},
        {{{"Ann", "Ann ", ""}, 2, false}, msg::kAllDifferent},
        {{{"Ann", "Bob", "Ann"}, 3, false}, msg::kAllDifferent},
        {{{"Ann", "Bob", "Ann"}, 2, false}, ""}, // the third box is not used
        {{{"Ann", "Bob", "Cy"}, 3, true}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(choiceProblem(c.c), c.problem);
}

TEST_F(MultiPlayerTest, TurnOrder) {
    using V = std::vector<std::string>;
    using B = std::vector<bool>;
    startMultiPlayer(cfg, {{"Ann", "Bob", "Cy"}, 2, false});
    EXPECT_EQ(cfg.text(store::key::Player_3), ""); // two players: written empty
    EXPECT_EQ(cfg.integer(store::key::Num_Players), 2);
    EXPECT_EQ(play(5), std::make_pair(V{"Ann", "Bob", "Ann", "Bob", "Ann"}, B(5, false)));

    startMultiPlayer(cfg, {{"Ann", "Bob", ""}, 2, true});
    EXPECT_EQ(play(4).second, (B{false, true, false, true}));

    startMultiPlayer(cfg, {{"Ann", "Bob", "Cy"}, 3, false});
    EXPECT_EQ(play(4), std::make_pair(V{"Ann", "Bob", "Cy", "Ann"}, B(4, false)));

    // Games 1, 4, 7 get new numbers; 2, 3, 5, 6 repeat the previous one.
    startMultiPlayer(cfg, {{"Ann", "Bob", "Cy"}, 3, true});
    EXPECT_EQ(play(7).second, (B{false, true, true, false, true, true, false}));

    EXPECT_EQ(nextTurn(cfg, 0).player, "");
    EXPECT_EQ(nextTurn(cfg, 0).nextSlot, 0);
}

TEST_F(MultiPlayerTest, TotalsAfterAFewGames) {
    cfg.setInteger(store::key::Stat_Score_1, 99); // an earlier session
    startMultiPlayer(cfg, {{"Ann", "Bob", "Cy"}, 3, false});
    EXPECT_EQ(readTotals(cfg, 1).score, 0);
    EXPECT_TRUE(recordMultiPlayerGame(cfg, "Ann", true, 52, 125));
    EXPECT_TRUE(recordMultiPlayerGame(cfg, "Bob", false, -3, 40));
    EXPECT_TRUE(recordMultiPlayerGame(cfg, "Ann", false, 10, 3600));
    EXPECT_FALSE(recordMultiPlayerGame(cfg, "Dee", true, 10, 10));
    cfg.commit();
    store::Settings again(store::DataFolder(tmp.path()), &host);
    const MultiPlayerTotals ann = readTotals(again, 1), bob = readTotals(again, 2),
                            cy = readTotals(again, 3);
    EXPECT_EQ(std::vector<long long>({ann.score, ann.played, ann.won, ann.seconds}),
              std::vector<long long>({62, 2, 1, 3725}));
    EXPECT_EQ(std::vector<long long>({bob.score, bob.played, bob.won, bob.seconds}),
              std::vector<long long>({-3, 1, 0, 40}));
    EXPECT_EQ(cy.played, 0);
    EXPECT_EQ(formatTotalTime(3725), "01:02:05");
    EXPECT_EQ(formatTotalTime(360000 + 59), "100:00:59");
    const MultiPlayerChoice back = readChoice(again);
    EXPECT_EQ(back.count, 3);
    EXPECT_EQ(back.players[2], "Cy");
}

} // namespace
} // namespace vellamor::players
