#include "families/cribbage.h"

#include "engine/card.h"
#include "engine/engine.h"
#include "engine/score.h"

#include <algorithm>
#include <vector>

namespace vellamor::families {

namespace {

int fifteenValue(int c) { return std::min(rank(c), 10); }

bool present(int c) { return isCard(c) && !isJoker(c); }

// Whether the ranks of the chosen cards are all different and consecutive.
bool consecutive(const std::vector<int>& cards) {
    std::vector<int> r;
    for (int c : cards) r.push_back(rank(c));
    std::sort(r.begin(), r.end());
    for (std::size_t i = 1; i < r.size(); ++i)
        if (r[i] != r[i - 1] + 1) return false;
    return true;
}

// The cards of `all` picked by the bits of `mask`.
std::vector<int> pick(const std::vector<int>& all, unsigned mask) {
    std::vector<int> out;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (mask & (1u << i)) out.push_back(all[i]);
    return out;
}

int bitCount(unsigned mask) {
    int n = 0;
    for (; mask; mask &= mask - 1) ++n;
    return n;
}

int runPoints(const std::vector<int>& cards) {
    const unsigned all = (1u << cards.size()) - 1;
    if (cards.size() == 5 && consecutive(cards)) return 5;
    int points = 0;
    std::vector<unsigned> fours;
    for (unsigned m = 1; m <= all; ++m)
        if (bitCount(m) == 4 && consecutive(pick(cards, m))) {
            points += 4;
            fours.push_back(m);
        }
    for (unsigned m = 1; m <= all; ++m) {
        if (bitCount(m) != 3 || !consecutive(pick(cards, m))) continue;
        const bool inFour =
            std::any_of(fours.begin(), fours.end(), [m](unsigned f) { return (f & m) == m; });
        if (!inFour) points += 3;
    }
    return points;
}

} // namespace

CribbageScore cribbageHand(const std::array<int, 4>& hand, int starter, bool crib) {
    CribbageScore s;
    std::vector<int> cards;
    for (int c : hand)
        if (present(c)) cards.push_back(c);
    if (present(starter)) cards.push_back(starter);

    const unsigned all = (1u << cards.size()) - 1;
    for (unsigned m = 1; m <= all; ++m) {
        if (bitCount(m) < 2) continue;
        int sum = 0;
        for (int c : pick(cards, m)) sum += fifteenValue(c);
        if (sum == 15) s.fifteens += 2;
    }
    for (std::size_t i = 0; i < cards.size(); ++i)
        for (std::size_t j = i + 1; j < cards.size(); ++j)
            if (rank(cards[i]) == rank(cards[j])) s.pairs += 2;
    s.runs = runPoints(cards);

    const bool handFlush = std::all_of(hand.begin(), hand.end(), [&](int c) {
        return present(c) && suitIndex(c) == suitIndex(hand[0]);
    });
    if (handFlush) {
        const bool withStarter = present(starter) && suitIndex(starter) == suitIndex(hand[0]);
        if (withStarter) s.flush = 5;
        else if (!crib) s.flush = 4;
    }
    if (present(starter))
        for (int c : hand)
            if (present(c) && rank(c) == kJack && suitIndex(c) == suitIndex(starter)) s.nobs = 1;
    return s;
}

// --- the cribbage square -------------------------------------------------------------

int CribbageSquare::total() const {
    int t = 0;
    for (const CribbageScore& line : lines) t += line.total();
    return t;
}

CribbageSquare cribbageSquare(const Engine& e) {
    CribbageSquare sq;
    if (e.tableauCount() < 16) return sq;
    std::array<int, 16> grid{};
    for (int p = 0; p < 16; ++p) {
        const Pile& pile = e.table.tableau[p];
        if (pile.empty() || !present(pile.top())) return sq;
        grid[static_cast<std::size_t>(p)] = pile.top();
    }
    const int starter = e.table.waste().top();
    if (!present(starter)) return sq;
    sq.complete = true;
    for (int k = 0; k < 4; ++k) {
        const std::array<int, 4> row{grid[4 * k], grid[4 * k + 1], grid[4 * k + 2], grid[4 * k + 3]};
        const std::array<int, 4> col{grid[k], grid[k + 4], grid[k + 8], grid[k + 12]};
        sq.lines[k] = cribbageHand(row, starter, false);
        sq.lines[4 + k] = cribbageHand(col, starter, false);
        sq.lines[4 + k].nobs = 0;
    }
    if (rank(starter) == kJack) sq.lines[0].nobs += 2; // his heels
    return sq;
}

void cribbageSquareStep(Engine& e) {
    if (!e.table.waste().empty() || e.tableauCount() < 16) return;
    for (int p = 0; p < 16; ++p)
        if (e.table.tableau[p].empty()) return;
    if (e.table.stock().empty()) return;
    const int starter = e.table.stock().top();
    e.table.stock().pop();
    e.table.waste().push(starter);
    e.cards.setFaceUp(starter, true);
    e.host().cardMoved(starter, static_cast<int>(PileKind::Stock), "Mazzo_Vis");
    const CribbageSquare sq = cribbageSquare(e);
    setScore(e, sq.total());
}

// --- hand, crib and starter ----------------------------------------------------------------

namespace {

constexpr int kCribFirst = 0, kHandFirst = 4, kStarter = 10;

int topOf(const Engine& e, int pile) {
    const Pile& p = e.table.tableau[pile];
    return p.empty() ? 0 : p.top();
}

// The running total of the deals already settled.
constexpr std::size_t kPreviousTotal = 1;

void dealOne(Engine& e, int pile, bool faceUp) {
    const int c = e.table.stock().top();
    e.table.stock().pop();
    e.table.tableau[pile].push(c);
    e.cards.setFaceUp(c, faceUp);
    e.host().cardMoved(c, static_cast<int>(PileKind::Stock), pileName(tableau(pile)));
}

} // namespace

CribbageDeal cribbageDeal(const Engine& e) {
    CribbageDeal d;
    if (e.tableauCount() < 11) return d;
    const int starter = topOf(e, kStarter);
    d.scored = present(starter) || (e.table.stock().empty() && topOf(e, kHandFirst) != 0);
    if (!d.scored) return d;
    std::array<int, 4> crib{}, hand{};
    for (int i = 0; i < 4; ++i) {
        crib[static_cast<std::size_t>(i)] = topOf(e, kCribFirst + i);
        hand[static_cast<std::size_t>(i)] = topOf(e, kHandFirst + i);
    }
    d.crib = cribbageHand(crib, starter, true);
    d.hand = cribbageHand(hand, starter, false);
    if (present(starter) && rank(starter) == kJack) d.hand.nobs += 2; // his heels
    return d;
}

int dealsRemaining(int n) {
    static constexpr int kFrom[] = {44, 36, 28, 20, 12, 4};
    for (int i = 0; i < 6; ++i)
        if (n >= kFrom[i]) return 6 - i;
    return 0;
}

namespace {

// The deal's points join the previous total; with the stock used up the game
// is over, won when the target is reached.
void settleDeal(Engine& e) {
    const CribbageDeal d = cribbageDeal(e);
    for (int p = kCribFirst; p < kCribFirst + 4; ++p)
        if (const int c = topOf(e, p); present(c)) e.cards.setFaceUp(c, true);
    const long long total = e.game.specialCounters[kPreviousTotal] + d.hand.total() + d.crib.total();
    setScore(e, total);
    if (!e.table.stock().empty()) return;
    const int target = e.params[prm::TargetScore];
    e.flags.set(StateFlag::Won, target != 0 && total >= target);
    e.play.hooks->endGame(e);
}

} // namespace

bool newCribbageDeal(Engine& e) {
    if (e.tableauCount() < 11 || e.table.stock().empty()) return false;
    if (topOf(e, kCribFirst + 2) == 0 && topOf(e, kCribFirst + 3) == 0) return false;
    if (!present(topOf(e, kStarter))) return false; // the deal on the table is not scored yet
    // The deal just played is settled: its points join the previous total and
    // the steps before it can no longer be undone.
    e.game.specialCounters[kPreviousTotal] = static_cast<TMainGame::i16>(currentScore(e));
    e.undoLog.clear();
    e.redoLog.clear();
    for (int p = 0; p < kStarter; ++p) {
        Pile& pile = e.table.tableau[p];
        for (int c : pile)
            if (isCard(c)) {
                e.table.secondWaste().push(c);
                e.cards.setFaceUp(c, true);
            }
        pile.clear();
    }
    if (const int starter = topOf(e, kStarter); present(starter)) {
        e.table.tableau[kStarter].clear();
        e.table.stock().insert(0, starter);
        e.cards.setFaceUp(starter, false);
    }
    e.host().sound("Shuffle");
    // A full deal gives two cards to the crib and six to the hand; the last
    // few cards of the stock make a hand of four, scored without a starter.
    const bool full = e.table.stock().size() >= 5;
    if (full) {
        dealOne(e, kCribFirst, false);
        dealOne(e, kCribFirst + 1, false);
    }
    for (int p = kHandFirst; p < (full ? kHandFirst + 6 : kHandFirst + 4) && !e.table.stock().empty();
         ++p)
        dealOne(e, p, true);
    if (e.table.stock().empty()) settleDeal(e); // no starter is left
    if (e.game.tutorMode == 0) e.game.playMark = 1;
    return true;
}

void cribbageDealStep(Engine& e) {
    if (e.tableauCount() < 11) return;
    if (topOf(e, kCribFirst + 2) == 0 || topOf(e, kCribFirst + 3) == 0) return;
    if (topOf(e, kStarter) != 0) return;
    // The hand cards close up towards places 5-8.
    for (int p = kHandFirst; p < kHandFirst + 4; ++p) {
        if (!e.table.tableau[p].empty()) continue;
        for (int q = p + 1; q < kHandFirst + 6; ++q) {
            if (e.table.tableau[q].empty()) continue;
            e.table.tableau[p] = e.table.tableau[q];
            e.table.tableau[q].clear();
            e.host().cardMoved(e.table.tableau[p].top(), static_cast<int>(PileKind::Tableau),
                               pileName(tableau(p)));
            break;
        }
    }
    if (!e.table.stock().empty()) dealOne(e, kStarter, true);
    settleDeal(e);
}

} // namespace vellamor::families
