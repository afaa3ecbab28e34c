// The cribbage games: the cribbage square (special behaviour code 77), a 4 x 4
// grid whose rows and columns score as cribbage hands with one starter, and the
// game of hand, crib and starter (code 76) dealt from the stock deal by deal.
#pragma once

#include <array>

namespace vellamor {

class Engine;

namespace families {

// The points of one cribbage hand by category.
struct CribbageScore {
    int fifteens = 0, pairs = 0, runs = 0, flush = 0, nobs = 0;
    int total() const { return fifteens + pairs + runs + flush + nobs; }
};

// Four hand cards and the starter (a missing card is 0 or -1 and takes part in
// nothing). A crib scores a flush only when the starter shares the suit.
CribbageScore cribbageHand(const std::array<int, 4>& hand, int starter, bool crib);

// --- the cribbage square (77) -------------------------------------------------------

// Rows 1-4 then columns 1-4 scored with the starter on the waste; his nobs for
// the rows only, his heels (a Jack starter: 2) added to row 1.
struct CribbageSquare {
    std::array<CribbageScore, 8> lines{};
    bool complete = false; // all sixteen places and the starter are there
    int total() const;
};
CribbageSquare cribbageSquare(const Engine& engine);

// After a move that left the waste empty with the grid full: turns the
// starter up and scores the square into the game score.
void cribbageSquareStep(Engine& engine);

// --- hand, crib and starter (76) -----------------------------------------------------

// Tableau piles (0-based): 0-3 the crib, 4-9 the hand's six places, 10 the starter.
struct CribbageDeal {
    CribbageScore hand, crib;
    bool scored = false; // the starter is turned
};
CribbageDeal cribbageDeal(const Engine& engine);

// The deals left as the panel shows them, from the cards in the stock.
int dealsRemaining(int stockCards);

// A click on the stock: the next deal when the crib has been laid away.
bool newCribbageDeal(Engine& engine);

// After a move that filled both crib places: closes the hand up, turns the
// starter and adds the deal's points to the score.
void cribbageDealStep(Engine& engine);

} // namespace families
} // namespace vellamor
