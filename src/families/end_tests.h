// The games that end on a layout rather than on empty piles: the win test and
// the score of each special behaviour code that has its own, and the values
// those read (the gap-game chain, row targets, the target sum, descending
// sequences, the magic square, the point values of discarded groups).
#pragma once

#include <optional>

namespace vellamor {

class Engine;

namespace families {

// The code's own win test; nullopt when the code uses the plain one.
std::optional<bool> specialWinTest(const Engine& engine);

// The code's own score of the position; nullopt when the code uses the plain one.
std::optional<long long> specialScore(const Engine& engine);

// --- the values the tests read -----------------------------------------------

// Code 46: the chain value of the tableau read place by place (starts at -32).
long long gapChainValue(const Engine& engine);

// Code 57: each row of the 4 x 4 grid adds up to its special counter.
bool rowTargetsMet(const Engine& engine);

// Code 58: the target of the five selected cards, 15 to 40, from the game number.
int targetSum(const Engine& engine);
// Foundations 1-5 each hold a card and their ranks add up to the target.
bool targetSumMet(const Engine& engine);

// Code 79: the descending-sequence test and value.
bool descendingSequencesDone(const Engine& engine);
long long descendingSequenceValue(const Engine& engine);

// Code 81: rows, columns and the diagonal 1-5-9 of tableau piles 1-9 add up to 15.
bool magicSquare(const Engine& engine);

// Code 64: the points of the groups on the second waste, oldest group first.
int groupPoints(const Engine& engine);
// The value of one group of two or three cards (a card counts its rank up to 9, else 0).
int groupValue(int first, int second, int third = 0);

// Code 74: a column of the 4-row grid counts when its four places hold cards
// whose ranks add up to 30.
bool gridColumnFull30(const Engine& engine, int column);

} // namespace families
} // namespace vellamor
