// The memory games played through the driver's `click`, to a win and to a loss.
#include "cli/script.h"
#include "families/memory.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vellamor::families {
namespace {

// A game of `code` on four tableau piles of one face-down card each (the Ace of
// hearts, the 5 of diamonds, the Ace of spades, the 5 of clubs), then the script.
std::string play(int code, int target, const std::string& script,
                 const std::string& position = "pile Fila1 0010\npile Fila2 0180\n"
                                               "pile Fila3 0400\npile Fila4 0310\n") {
    std::ostringstream out;
    cli::ScriptRunner runner(out);
    std::istringstream in("set 54 " + std::to_string(code) + "\nset 53 " + std::to_string(target) +
                          "\nset 375 4\nset 374 1\nset 376 1\nset 378 52\ndeal\nclear\n" +
                          position + script);
    const cli::ScriptResult r = runner.run(in);
    EXPECT_TRUE(r.ok) << r.error;
    return out.str();
}

TEST(Memory, ConcentrationWinsOnRanks) {
    // Two Aces, then two Fives: two pairs, no miss, -52 + 14.
    EXPECT_EQ(play(39, -38, "click 1\nclick 40\nclick 18\nclick 31\nscore\nwon\nshow Fila1\n"),
              "sound: Face_up\ndone\nsound: Face_up\nsound: Pairing\ndone\n"
              "sound: Face_up\ndone\nsound: Face_up\nsound: Pairing\ndone\n-38\nyes\n0000\n");
}

TEST(Memory, ConcentrationLosesOnAMiss) {
    const std::string out =
        play(39, -38, "click 1\nclick 18\nshow Fila1\nclick 1\nclick 40\nclick 18\nclick 31\nscore\nwon\n");
    // The miss turns both cards back and counts once: -52 + 14 - 1.
    EXPECT_NE(out.find("announce: Miss\ndone\n0010\n"), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with("-39\nno\n")) << out;
}

TEST(Memory, PairsMatchesOnlyTheTwoCopies) {
    // Two Aces of different suits are a miss in Pairs; the two Aces of hearts match.
    const std::string position = "pile Fila1 0010\npile Fila2 0400\npile Fila3 0530\npile Fila4 0920\n";
    const std::string out = play(37, -30, "click 1\nclick 40\nclick 1\nclick 53\nscore\nwon\n", position);
    EXPECT_NE(out.find("announce: Miss"), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with("-44\nno\n")) << out; // -52 + 10 - 2
    const std::string won =
        play(37, -32, "click 1\nclick 53\nclick 40\nclick 92\nscore\nwon\n", position);
    EXPECT_TRUE(won.ends_with("-32\nyes\n")) << won;
}

TEST(Memory, AceToKingRunsFromTheAce) {
    // Ace, 2, 3 of any suits from the grid to reserve 1; a 3 first is a miss
    // that goes back face down to its place.
    const std::string position = "pile Fila1 0030\npile Fila2 0150\npile Fila3 0400\npile Fila4 0310\n";
    const std::string out =
        play(36, -7, "click 3\nshow Fila1\nshow Appogg1\nclick 40\nclick 15\nclick 3\nshow Appogg1\nscore\nwon\n",
             position);
    EXPECT_NE(out.find("announce: Miss\ndone\n0030\n\n"), std::string::npos) << out;
    EXPECT_TRUE(out.ends_with("04010151003" "1\n-8\nno\n")) << out; // -52 + 45 - 1
    const std::string won = play(36, -7, "click 40\nclick 15\nclick 3\nscore\nwon\n", position);
    EXPECT_TRUE(won.ends_with("-7\nyes\n")) << won;
}

TEST(Memory, GuessingTheNextCard) {
    // Foundation 1 shows a 4: a 5 goes there, a 9 is a miss that turns the
    // stock twice; with the stock empty and no pass left, a wrong card ends the game.
    const std::string position = "pile Dest1 0041\npile Fila1 0180\npile Fila2 0090\n"
                                 "pile Mazzo 0200 0210\n";
    const std::string out = play(61, 0, "click 18\nshow Dest1\nclick 9\nshow Mazzo\nshow Mazzo_Vis\n"
                                         "undo\nshow Mazzo\n", position);
    EXPECT_NE(out.find("\n00410181\n"), std::string::npos) << out;
    EXPECT_NE(out.find("announce: Miss"), std::string::npos) << out;
    EXPECT_NE(out.find("done\n\n02110201\nsound: Undo\ndone\n02000210\n"), std::string::npos) << out;
    const std::string lost = play(61, 0, "click 9\n", "pile Dest1 0041\npile Fila1 0090\n");
    EXPECT_NE(lost.find("message: This game is over due to an incorrect move."), std::string::npos)
        << lost;
}

} // namespace
} // namespace vellamor::families

namespace vellamor::families {
namespace {

TEST(Memory, ResultPageOfTheEndDialog) {
    std::ostringstream out;
    cli::ScriptRunner runner(out);
    std::istringstream in("set 54 39\nset 53 -38\nset 375 4\nset 378 52\ndeal\nclear\n"
                          "pile Fila1 0010\npile Fila2 0180\npile Fila3 0400\npile Fila4 0310\n"
                          "click 1\nclick 18\nclick 1\nclick 40\n");
    ASSERT_TRUE(runner.run(in).ok);
    const auto r = memoryResult(runner.engine(), false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->title, "Concentration");
    EXPECT_EQ(r->subtitle, "Cards: 52 ");
    EXPECT_EQ(r->matches, 1);
    EXPECT_EQ(r->misses, 1);
    EXPECT_EQ(r->start + r->matches * r->perMatch + r->misses * r->perMiss, r->total);
    EXPECT_EQ(r->target, "(Score to win: -38)");
}

} // namespace
} // namespace vellamor::families
