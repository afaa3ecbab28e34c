#include "families/poker.h"

#include "engine/card.h"
#include "engine/engine.h"
#include "engine/score.h"

#include <algorithm>
#include <string>

namespace vellamor::families {

namespace {

bool sameRanks(std::array<int, 5> ranks, std::array<int, 5> wanted) {
    std::sort(ranks.begin(), ranks.end());
    std::sort(wanted.begin(), wanted.end());
    return ranks == wanted;
}

// Five different ranks in a row (Ace low), or the Ace-high straight.
bool straight(const std::array<int, 5>& sorted) {
    for (int i = 1; i < 5; ++i)
        if (sorted[i] != sorted[i - 1] + 1) return sorted == std::array<int, 5>{1, 10, 11, 12, 13};
    return true;
}

// The straight flushes that wrap from the King round to the Ace.
bool wrapping(const std::array<int, 5>& ranks) {
    return sameRanks(ranks, {1, 2, 11, 12, 13}) || sameRanks(ranks, {1, 2, 3, 12, 13}) ||
           sameRanks(ranks, {1, 2, 3, 4, 13});
}

// The place in the grid of the last announced line (1-10, 0 none). The
// poker games use no special counters otherwise.
constexpr std::size_t kLastLine = 0;

} // namespace

PokerHand pokerHand(const std::array<int, 5>& cards) {
    std::array<int, 5> ranks{};
    for (int i = 0; i < 5; ++i) {
        if (!isCard(cards[i]) || isJoker(cards[i])) return {};
        ranks[i] = rank(cards[i]);
    }
    const bool flush = std::all_of(cards.begin(), cards.end(),
                                   [&](int c) { return suitIndex(c) == suitIndex(cards[0]); });
    std::array<int, 5> sorted = ranks;
    std::sort(sorted.begin(), sorted.end());
    std::array<int, 14> count{};
    for (int r : ranks) ++count[r];
    const int most = *std::max_element(count.begin(), count.end());
    const int pairs = static_cast<int>(std::count(count.begin(), count.end(), 2));

    if (flush && sorted == std::array<int, 5>{1, 10, 11, 12, 13}) return {100, "Royal Flush"};
    if (flush && (straight(sorted) || wrapping(ranks))) return {75, "Straight Flush"};
    if (most == 4) return {50, "Four of a Kind"};
    if (most == 3 && pairs == 1) return {25, "Full House"};
    if (flush) return {20, "Flush"};
    if (most == 1 && straight(sorted)) return {15, "Straight"};
    if (most == 3) return {10, "Three of a Kind"};
    if (pairs == 2) return {5, "Two Pair"};
    if (pairs == 1) return {2, "One Pair"};
    return {};
}

std::array<int, 5> pokerLine(int k) {
    std::array<int, 5> piles{};
    for (int i = 0; i < 5; ++i) piles[i] = k < 5 ? 5 * k + i : (k - 5) + 5 * i;
    return piles;
}

namespace {

// The five cards of line k, or nothing when a place is empty.
bool lineCards(const Engine& e, int k, std::array<int, 5>& cards) {
    const auto piles = pokerLine(k);
    for (int i = 0; i < 5; ++i) {
        if (piles[i] >= e.tableauCount()) return false;
        const Pile& p = e.table.tableau[piles[i]];
        if (p.empty() || !isCard(p.top())) return false;
        cards[i] = p.top();
    }
    return true;
}

} // namespace

long long pokerTotal(const Engine& e) {
    long long total = 0;
    std::array<int, 5> cards{};
    for (int k = 0; k < 10; ++k)
        if (lineCards(e, k, cards)) total += pokerHand(cards).points;
    return total;
}

void pokerScoringStep(Engine& e, int card) {
    long long total = pokerTotal(e), shown = 0;
    // The lines the card completed are announced in turn; the total shown grows
    // from what the other lines already held.
    std::array<int, 5> cards{};
    std::array<int, 10> announced{};
    int count = 0;
    for (int k = 0; k < 10 && card > 0; ++k)
        if (lineCards(e, k, cards) && std::find(cards.begin(), cards.end(), card) != cards.end())
            announced[count++] = k;
    for (int i = 0; i < count; ++i) {
        lineCards(e, announced[i], cards);
        shown += pokerHand(cards).points;
    }
    shown = total - shown;
    for (int i = 0; i < count; ++i) {
        lineCards(e, announced[i], cards);
        const PokerHand hand = pokerHand(cards);
        if (hand.points == 0) continue;
        shown += hand.points;
        e.game.specialCounters[kLastLine] = static_cast<TMainGame::i16>(announced[i] + 1);
        e.host().announce(std::string(hand.name) + ", " + std::to_string(hand.points) +
                              " points, Total: " + std::to_string(shown) + " points",
                          cards);
        e.host().sound("Pairing");
    }
    if (total != currentScore(e)) setScore(e, total);
}

PokerPanel pokerPanel(const Engine& e) {
    PokerPanel panel;
    panel.total = pokerTotal(e);
    const int line = e.game.specialCounters[kLastLine] - 1;
    std::array<int, 5> cards{};
    if (line >= 0 && line < 10 && lineCards(e, line, cards)) {
        const PokerHand hand = pokerHand(cards);
        panel.name = hand.name;
        panel.points = hand.points;
    }
    return panel;
}

} // namespace vellamor::families
