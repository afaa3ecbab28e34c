// Poker squares (special behaviour codes 9 and 59): a 5 x 5 grid of tableau
// piles, one card each; every complete row and column scores as a poker hand.
#pragma once

#include <array>
#include <string_view>

namespace vellamor {

class Engine;

namespace families {

struct PokerHand {
    int points = 0;
    std::string_view name; // empty for five unrelated cards
};

// The hand of five card codes; a missing card (0 or -1) makes no hand.
PokerHand pokerHand(const std::array<int, 5>& cards);

// The tableau piles (0-based) of line k: rows 0-4, then columns 5-9.
std::array<int, 5> pokerLine(int k);

// The points of the complete lines of the grid.
long long pokerTotal(const Engine& engine);

// The scoring step after a move: announces the hands that the card just placed
// completed (the total growing hand by hand), remembers the last of them for
// the score panel, and stores the total as the score. `card` 0 only redraws.
void pokerScoringStep(Engine& engine, int card);

// What the score panel shows: the last announced hand's name and points line
// (empty when none), and the total line.
struct PokerPanel {
    std::string_view name;
    int points = 0;
    long long total = 0;
};
PokerPanel pokerPanel(const Engine& engine);

} // namespace families
} // namespace vellamor
