// The hand evaluators of the poker and cribbage games, as tables of hands.
#include "engine/card.h"
#include "families/cribbage.h"
#include "families/poker.h"

#include <gtest/gtest.h>

namespace vellamor::families {
namespace {

// Suits in code order: hearts, diamonds, clubs, spades.
constexpr int H = 0, D = 1, C = 2, S = 3;
constexpr int c(int suit, int r) { return cardCode(suit, r); }

TEST(PokerHand, EveryHandAndItsPoints) {
    struct Case {
        std::array<int, 5> cards;
        int points;
        const char* name;
    };
    const Case cases[] = {
        {{c(S, 1), c(S, 10), c(S, 11), c(S, 12), c(S, 13)}, 100, "Royal Flush"},
        {{c(H, 5), c(H, 6), c(H, 7), c(H, 8), c(H, 9)}, 75, "Straight Flush"},
        {{c(H, 1), c(H, 2), c(H, 3), c(H, 4), c(H, 5)}, 75, "Straight Flush"},
        // The three sets that wrap from the King to the Ace, in one suit only.
        {{c(D, 1), c(D, 2), c(D, 11), c(D, 12), c(D, 13)}, 75, "Straight Flush"},
        {{c(D, 12), c(D, 1), c(D, 2), c(D, 3), c(D, 13)}, 75, "Straight Flush"},
        {{c(C, 1), c(C, 2), c(C, 3), c(C, 4), c(C, 13)}, 75, "Straight Flush"},
        {{c(C, 1), c(H, 2), c(C, 3), c(C, 4), c(C, 13)}, 0, ""},
        {{c(C, 1), c(H, 2), c(C, 11), c(S, 12), c(C, 13)}, 0, ""},
        {{c(H, 9), c(D, 9), c(C, 9), c(S, 9), c(H, 2)}, 50, "Four of a Kind"},
        {{c(H, 9), c(D, 9), c(C, 9), c(S, 2), c(H, 2)}, 25, "Full House"},
        {{c(H, 2), c(H, 9), c(H, 4), c(H, 11), c(H, 7)}, 20, "Flush"},
        {{c(H, 1), c(S, 10), c(D, 11), c(C, 12), c(H, 13)}, 15, "Straight"},
        {{c(H, 3), c(S, 4), c(D, 5), c(C, 6), c(H, 7)}, 15, "Straight"},
        {{c(H, 3), c(S, 3), c(D, 3), c(C, 6), c(H, 7)}, 10, "Three of a Kind"},
        {{c(H, 3), c(S, 3), c(D, 6), c(C, 6), c(H, 7)}, 5, "Two Pair"},
        {{c(H, 3), c(S, 3), c(D, 5), c(C, 6), c(H, 9)}, 2, "One Pair"},
        {{c(H, 2), c(S, 4), c(D, 6), c(C, 8), c(H, 10)}, 0, ""},
        {{c(H, 2), c(S, 4), 0, c(C, 8), c(H, 10)}, 0, ""}, // a missing card makes no hand
    };
    for (const Case& k : cases) {
        const PokerHand h = pokerHand(k.cards);
        EXPECT_EQ(h.points, k.points) << k.name;
        EXPECT_EQ(h.name, k.name);
    }
}

TEST(PokerHand, TwoDecksMakeFiveOfAKindNoStraight) {
    // Two copies of the same card in one line (two-deck games): a pair, not a straight.
    const PokerHand h = pokerHand({c(H, 5), c(H, 5) + 52, c(D, 6), c(C, 7), c(S, 8)});
    EXPECT_EQ(h.name, "One Pair");
}

TEST(CribbageHand, ClassicHands) {
    struct Case {
        const char* what;
        std::array<int, 4> hand;
        int starter;
        bool crib;
        CribbageScore expected; // fifteens, pairs, runs, flush, nobs
    };
    const Case cases[] = {
        {"the 29 hand", {c(H, 5), c(D, 5), c(C, 5), c(S, 11)}, c(S, 5), false, {16, 12, 0, 0, 1}},
        {"28: four fives and a ten", {c(H, 5), c(D, 5), c(C, 5), c(S, 5)}, c(H, 10), false,
         {16, 12, 0, 0, 0}},
        {"double run of four 3-3-4-5-6", {c(H, 3), c(D, 3), c(C, 4), c(S, 5)}, c(H, 6), false,
         {4, 2, 8, 0, 0}},
        {"double run of three", {c(H, 3), c(D, 4), c(C, 4), c(S, 5)}, c(H, 9), false,
         {0, 2, 6, 0, 0}},
        {"a run of five", {c(H, 1), c(D, 2), c(C, 3), c(S, 4)}, c(H, 5), false, {2, 0, 5, 0, 0}},
        {"fifteens by set", {c(H, 10), c(D, 11), c(C, 12), c(S, 13)}, c(H, 5), false,
         {8, 0, 4, 0, 0}},
        {"hand flush of four", {c(H, 2), c(H, 4), c(H, 8), c(H, 12)}, c(S, 13), false,
         {0, 0, 0, 4, 0}},
        {"hand flush of five", {c(H, 2), c(H, 4), c(H, 8), c(H, 12)}, c(H, 13), false,
         {0, 0, 0, 5, 0}},
        {"crib: four of a suit is no flush", {c(H, 2), c(H, 4), c(H, 8), c(H, 12)}, c(S, 13),
         true, {0, 0, 0, 0, 0}},
        {"crib: five of a suit", {c(H, 2), c(H, 4), c(H, 8), c(H, 12)}, c(H, 13), true,
         {0, 0, 0, 5, 0}},
        {"a missing card counts as none", {c(H, 5), 0, c(C, 10), -1}, c(S, 2), false,
         {2, 0, 0, 0, 0}},
        {"nothing at all", {c(H, 1), c(D, 3), c(C, 9), c(S, 12)}, c(H, 13), false,
         {0, 0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        const CribbageScore s = cribbageHand(k.hand, k.starter, k.crib);
        EXPECT_EQ(s.fifteens, k.expected.fifteens) << k.what;
        EXPECT_EQ(s.pairs, k.expected.pairs) << k.what;
        EXPECT_EQ(s.runs, k.expected.runs) << k.what;
        EXPECT_EQ(s.flush, k.expected.flush) << k.what;
        EXPECT_EQ(s.nobs, k.expected.nobs) << k.what;
    }
    EXPECT_EQ(cribbageHand({c(H, 5), c(D, 5), c(C, 5), c(S, 11)}, c(S, 5), false).total(), 29);
}

TEST(CribbageHand, DealsRemainingFromTheStock) {
    const std::pair<int, int> cases[] = {{44, 6}, {43, 5}, {36, 5}, {28, 4}, {20, 3},
                                         {12, 2}, {4, 1},  {3, 0}};
    for (auto [stock, deals] : cases) EXPECT_EQ(dealsRemaining(stock), deals) << stock;
}

} // namespace
} // namespace vellamor::families
