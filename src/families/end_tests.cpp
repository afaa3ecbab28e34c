#include "families/end_tests.h"

#include "engine/card.h"
#include "engine/deal.h"
#include "engine/end_game.h"
#include "engine/engine.h"
#include "engine/score.h"
#include "families/families.h"
#include "families/memory.h"
#include "families/poker.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vellamor::families {

namespace {

const Pile& fila(const Engine& e, int n) { return e.table.tableau[n - 1]; } // 1-based

// Cards of a pile as the tests count them: every place, holes included.
int places(const Pile& p) { return p.size(); }

bool onlyHoles(const Pile& p) {
    return std::all_of(p.begin(), p.end(), [](int c) { return c == kHole; });
}

int tableauPlaces(const Engine& e, int first, int last) {
    int n = 0;
    for (int i = first; i <= std::min(last, e.tableauCount()); ++i) n += places(fila(e, i));
    return n;
}

int foundationPlaces(const Engine& e) {
    int n = 0;
    for (int f = 0; f < e.foundationCount(); ++f) n += places(e.table.foundations[f]);
    return n;
}

int reservePlaces(const Engine& e) {
    int n = 0;
    for (int r = 0; r < e.reserveCount(); ++r) n += places(e.table.reserves[r]);
    return n;
}

bool everyTableau(const Engine& e, auto test) {
    for (int i = 1; i <= e.tableauCount(); ++i)
        if (!test(fila(e, i))) return false;
    return true;
}

bool stockAndWasteEmpty(const Engine& e) { return e.table.stock().empty() && e.table.waste().empty(); }

int rankAt(const Pile& p, int i) { return i < p.size() && isCard(p[i]) ? rank(p[i]) : 0; }

// A pile of exactly nine cards reading 9 down to Ace from the bottom.
bool nineToAce(const Pile& p) {
    if (p.size() != 9) return false;
    for (int i = 0; i < 9; ++i)
        if (rankAt(p, i) != 9 - i) return false;
    return true;
}

// Code 32: the 2 and the cards of its suit that follow it one rank higher,
// never counting the pile's last place.
int runFromTwo(const Pile& p) {
    if (p.size() < 2 || rankAt(p, 0) != 2) return 0;
    int n = 1;
    for (int i = 1; i < p.size() - 1; ++i) {
        if (!isCard(p[i]) || suitIndex(p[i]) != suitIndex(p[0]) || rank(p[i]) != rank(p[i - 1]) + 1)
            break;
        ++n;
    }
    return n;
}

bool twoRunWithHole(const Pile& p) {
    return p.size() >= 2 && p[p.size() - 1] == kHole && runFromTwo(p) == p.size() - 1;
}

int topRankSum(const Engine& e) {
    int sum = 0;
    for (int i = 1; i <= e.tableauCount(); ++i) {
        const Pile& p = fila(e, i);
        if (p.empty()) break;
        if (isCard(p.top())) sum += rank(p.top());
    }
    return sum;
}

// Code 42: cards counted from the first card up while each is one rank above
// the one before (King wraps to Ace).
int wrappingRun(const Pile& p) {
    if (p.empty() || !isCard(p[0])) return 0;
    int n = 0, r = rank(p[0]);
    for (int i = 0; i < p.size() && isCard(p[i]) && rank(p[i]) == r; ++i, ++n) r = nextRank(r);
    return n;
}

// Code 34: piles in order whose first card is the card of the pile's number
// in hearts or diamonds.
int redSequencePiles(const Engine& e) {
    int n = 0;
    for (int i = 1; i <= e.tableauCount(); ++i) {
        const Pile& p = fila(e, i);
        if (p.empty() || (p[0] != i && p[0] != i + 13)) break;
        ++n;
    }
    return n;
}

int rankPlacedCards(const Engine& e) {
    int n = 0;
    for (int i = 1; i <= e.tableauCount(); ++i)
        for (int c : fila(e, i))
            if (isCard(c) && e.cards.faceUp(c) && rank(c) == i) ++n;
    return n;
}

int kingQueenJackSteps(const Engine& e, const Pile& p) {
    static constexpr int kWanted[] = {kKing, kQueen, kJack};
    int n = 0;
    for (int i = 0; i < 3 && i < p.size(); ++i) {
        if (rankAt(p, i) != kWanted[i] || !e.cards.faceUp(p[i])) break;
        ++n;
    }
    return n;
}

bool kingQueenJack(const Pile& p) {
    return p.size() == 3 && rankAt(p, 0) == kKing && rankAt(p, 1) == kQueen && rankAt(p, 2) == kJack;
}

// Code 74: place k of tableau piles 1-4, row 1 first (0 for a hole or no place).
std::array<int, 4> gridColumn(const Engine& e, int k) {
    std::array<int, 4> col{};
    for (int row = 0; row < 4 && row < e.tableauCount(); ++row) {
        const Pile& p = e.table.tableau[row];
        col[row] = k < p.size() ? p[k] : kHole;
    }
    return col;
}

bool gridColumnDone(const Engine& e, int k) {
    const auto col = gridColumn(e, k);
    int sum = 0;
    bool seenCard = false, any = false;
    for (int c : col) {
        if (c == kHole) {
            if (seenCard) return false;
            continue;
        }
        seenCard = any = true;
        sum += isCard(c) ? rank(c) : 0;
    }
    return !any || sum == 30;
}

int sequenceFromKing(const Pile& p) {
    int n = 0;
    for (int i = 0; i < p.size(); ++i) {
        const int c = p[i];
        if (!isCard(c) || isJoker(c) || rank(c) != kKing - i) break;
        if (i > 0 && isRed(c) == isRed(p[i - 1])) break;
        ++n;
    }
    return n;
}

} // namespace

// --- the values ----------------------------------------------------------------

long long gapChainValue(const Engine& e) {
    long long value = -32;
    int last = 0, suit = -1; // last rank of the chain, 0 when no chain runs
    // One card of the reading; false when the wrap-around reading must stop.
    const auto step = [&](int c) {
        if (!isCard(c) || isJoker(c)) {
            last = 0;
            return false;
        }
        if (rank(c) == kAce) {
            last = kAce;
            suit = suitIndex(c);
            return false;
        }
        if (last != 0 && suitIndex(c) == suit && rank(c) == last + 1 && rank(c) <= kQueen) {
            value += last == kAce ? 10 : 5;
            last = rank(c) == kQueen ? 0 : rank(c);
            return last != 0;
        }
        last = 0;
        return false;
    };
    for (int i = 1; i <= e.tableauCount(); ++i)
        for (int c : fila(e, i)) step(c);
    for (int i = 1; i <= e.tableauCount() && last != 0; ++i)
        for (int c : fila(e, i))
            if (last == 0 || !step(c)) return value;
    return value;
}

bool rowTargetsMet(const Engine& e) {
    if (e.tableauCount() < 16) return false;
    for (int row = 0; row < 4; ++row) {
        int sum = 0;
        for (int col = 0; col < 4; ++col) {
            const Pile& p = e.table.tableau[row * 4 + col];
            if (p.empty() || !isCard(p.top())) return false;
            sum += rank(p.top());
        }
        if (sum != e.game.specialCounters[static_cast<std::size_t>(row)]) return false;
    }
    return true;
}

int targetSum(const Engine& e) {
    const std::array<bool, 10> chosen = chosenDigits(e);
    int sum = 0;
    for (int d = 0; d < 10; ++d)
        if (chosen[static_cast<std::size_t>(d)]) sum += d == 0 ? 10 : d;
    return sum;
}

bool targetSumMet(const Engine& e) {
    if (e.foundationCount() < 5) return false;
    int sum = 0;
    for (int f = 0; f < 5; ++f) {
        const Pile& p = e.table.foundations[f];
        if (p.empty() || !isCard(p.top())) return false;
        sum += rank(p.top());
    }
    return sum == targetSum(e);
}

bool descendingSequencesDone(const Engine& e) {
    if (e.tableauCount() < 2 || !e.table.stock().empty() || !fila(e, 1).empty() ||
        !fila(e, 2).empty())
        return false;
    for (int i = 3; i <= e.tableauCount(); ++i) {
        const Pile& p = fila(e, i);
        if (p.size() > 13 || sequenceFromKing(p) != p.size()) return false;
    }
    return true;
}

long long descendingSequenceValue(const Engine& e) {
    long long value = -e.params[prm::Cards];
    for (int i = 3; i <= e.tableauCount(); ++i) value += 5LL * sequenceFromKing(fila(e, i));
    return value;
}

bool magicSquare(const Engine& e) {
    if (e.tableauCount() < 9) return false;
    std::array<int, 9> r{};
    for (int i = 0; i < 9; ++i) {
        const Pile& p = e.table.tableau[i];
        if (p.size() != 1 || !isCard(p[0]) || isJoker(p[0])) return false;
        r[static_cast<std::size_t>(i)] = rank(p[0]);
    }
    for (int k = 0; k < 3; ++k) {
        if (r[3 * k] + r[3 * k + 1] + r[3 * k + 2] != 15) return false;
        if (r[k] + r[k + 3] + r[k + 6] != 15) return false;
    }
    return r[0] + r[4] + r[8] == 15;
}

int groupValue(int first, int second, int third) {
    const auto points = [](int c) { return isCard(c) && !isJoker(c) && rank(c) <= 9 ? rank(c) : 0; };
    int v = points(first) + points(second);
    if (v > 9) v -= 10;
    if (isCard(third)) {
        v += points(third);
        if (v > 9) v = 0;
    }
    return v;
}

int groupPoints(const Engine& e) {
    // Where each group ends: the second waste's size at every recorded position
    // (its line in the snapshot), then its size now.
    std::vector<int> ends;
    constexpr int kSecondWasteLine = 2;
    for (int k = 0; k < e.undoLog.size(); ++k) {
        const int n = static_cast<int>(e.undoLog.stepLines(k)[kSecondWasteLine].size() / 4);
        while (!ends.empty() && ends.back() > n) ends.pop_back();
        if (ends.empty() ? n > 0 : n > ends.back()) ends.push_back(n);
    }
    const Pile& waste = e.table.secondWaste();
    while (!ends.empty() && ends.back() > waste.size()) ends.pop_back();
    if (ends.empty() ? waste.size() > 0 : waste.size() > ends.back()) ends.push_back(waste.size());
    int points = 0, from = 0;
    for (int end : ends) {
        // A stretch longer than a group (steps merged or lost) counts as pairs.
        while (end - from > 3) {
            points += groupValue(waste[from], waste[from + 1]);
            from += 2;
        }
        if (end - from >= 2)
            points += groupValue(waste[from], waste[from + 1], end - from == 3 ? waste[from + 2] : 0);
        from = end;
    }
    return points;
}

bool gridColumnFull30(const Engine& e, int k) {
    int sum = 0;
    for (int c : gridColumn(e, k)) {
        if (!isCard(c)) return false;
        sum += rank(c);
    }
    return sum == 30;
}

// --- the win tests -----------------------------------------------------------------

std::optional<bool> specialWinTest(const Engine& e) {
    const Table& t = e.table;
    const int target = e.params[prm::TargetScore];
    switch (e.params[prm::Special]) {
    case 9:
    case 59:
    case 77: return everyTableau(e, [](const Pile& p) { return !p.empty(); });
    case 21:
    case 22:
    case 70: return t.stock().empty() && e.tableauCount() >= 1 && places(fila(e, 1)) <= 4;
    case 27:
        return stockAndWasteEmpty(e) && everyTableau(e, [](const Pile& p) { return p.size() == 1; });
    case 31:
        return t.stock().empty() &&
               everyTableau(e, [](const Pile& p) { return p.size() == 1 && rankAt(p, 0) == kAce; });
    case 32: return everyTableau(e, twoRunWithHole);
    case 34:
    case 35:
    case 36:
    case 37:
    case 39:
    case 40:
    case 42:
    case 47: return score(e) >= target;
    case 41:
        for (int f = 1; f < e.foundationCount(); ++f)
            if (!t.foundations[f].empty()) return false;
        return true;
    case 43:
        for (int i = 1; i <= e.tableauCount(); ++i)
            if (nineToAce(fila(e, i))) return true;
        return false;
    case 44: return topRankSum(e) == 91;
    case 45: {
        int holding = 0;
        for (int i = 1; i <= e.tableauCount(); ++i) holding += fila(e, i).cardCount() > 0;
        return holding == 4;
    }
    case 46: return gapChainValue(e) >= target;
    case 48: return t.stock().empty() && e.tableauCount() >= 1 && fila(e, 1).cardCount() == 1;
    case 49:
    case 63:
        for (int i = 1; i <= 24; ++i)
            if (i > e.tableauCount() || places(fila(e, i)) != 4) return false;
        return true;
    case 52:
        return stockAndWasteEmpty(e) && everyTableau(e, [](const Pile& p) { return p.empty(); }) &&
               e.reserveCount() >= 1 && places(t.reserves[0]) == 8;
    case 55: return t.stock().empty();
    case 57: return rowTargetsMet(e);
    case 58: return targetSumMet(e);
    case 62:
        if (!t.stock().empty()) return false;
        for (int i = 1; i <= std::min(9, e.tableauCount()); ++i)
            if (!fila(e, i).empty()) return false;
        return true;
    case 64:
        if (!t.stock().empty()) return false;
        for (int i = 1; i <= std::min(3, e.tableauCount()); ++i)
            if (!fila(e, i).empty()) return false;
        return true;
    case 65: return stockAndWasteEmpty(e);
    case 72: return everyTableau(e, [](const Pile& p) { return p.size() == 5; });
    case 73:
        if (!stockAndWasteEmpty(e)) return false;
        for (int f = 0; f < e.foundationCount(); ++f)
            if (places(t.foundations[f]) != 10) return false;
        return everyTableau(e, kingQueenJack);
    case 74:
        for (int k = 0; k < 13; ++k)
            if (!gridColumnDone(e, k)) return false;
        return true;
    case 78: return stockAndWasteEmpty(e) && everyTableau(e, [](const Pile& p) { return p.empty(); }) &&
                    reservePlaces(e) == 0;
    case 79: return descendingSequencesDone(e);
    case 81: return magicSquare(e);
    case 82: return stockAndWasteEmpty(e) && reservePlaces(e) == 0;
    case 85: {
        int holding = 0;
        for (int i = 1; i <= e.tableauCount(); ++i) {
            if (places(fila(e, i)) > 1) return false;
            holding += !fila(e, i).empty();
        }
        return holding <= 1;
    }
    case 87: return everyTableau(e, onlyHoles);
    default: return std::nullopt;
    }
}

// --- the scores ------------------------------------------------------------------------

std::optional<long long> specialScore(const Engine& e) {
    const RuleParams& p = e.params;
    const long long n = p[prm::Cards];
    const long long adjust = 5LL * p[prm::ScoreAdjustment];
    const Table& t = e.table;
    switch (p[prm::Special]) {
    case 9:
    case 59: return pokerTotal(e);
    case 32: {
        long long s = -n + adjust;
        for (int i = 1; i <= e.tableauCount(); ++i) s += 5LL * runFromTwo(fila(e, i));
        return s;
    }
    case 34: return -n + 10LL * redSequencePiles(e);
    case 35: return -n + 10LL * places(t.secondWaste());
    case 36:
    case 37:
    case 38:
    case 39: return memoryScore(e);
    case 40: return -n + 5LL * rankPlacedCards(e);
    case 41: {
        long long s = -n;
        for (int f = 1; f < e.foundationCount(); ++f) s += t.foundations[f].empty() ? 20 : 0;
        return s;
    }
    case 42: {
        long long s = -n;
        for (int i = 1; i <= e.tableauCount(); ++i) s += 5LL * wrappingRun(fila(e, i));
        return s;
    }
    case 43: {
        long long s = -n;
        for (int i = 1; i <= e.tableauCount(); ++i) s += nineToAce(fila(e, i)) ? 225 : 0;
        return s;
    }
    case 44: return topRankSum(e) == 91 ? 150 : -n;
    case 46: return gapChainValue(e);
    case 47: {
        bool tableauEmpty = true;
        for (int i = 1; i <= e.tableauCount(); ++i) tableauEmpty = tableauEmpty && fila(e, i).empty();
        return tableauEmpty ? 4 * n : -n + 5LL * places(t.secondWaste());
    }
    case 48:
        return -n + adjust + (e.foundationCount() >= 2 ? 5LL * places(t.foundations[1]) : 0);
    case 49:
    case 63: return -n + adjust + 5LL * tableauPlaces(e, 1, 24);
    case 55:
    case 72: return -n + 5LL * tableauPlaces(e, 1, e.tableauCount());
    case 57: return rowTargetsMet(e) ? 48 : -52;
    case 58: return targetSumMet(e) ? 23 : -52;
    case 62: return -n + 5LL * reservePlaces(e) + 5LL * foundationPlaces(e);
    case 64: return -n + groupPoints(e);
    case 65: return -n + 5LL * tableauPlaces(e, 1, e.tableauCount()) + 5LL * foundationPlaces(e);
    case 70: return -n + adjust + 5LL * places(t.secondWaste());
    case 73: {
        long long s = -n + 5LL * foundationPlaces(e);
        for (int i = 1; i <= e.tableauCount(); ++i) s += 5LL * kingQueenJackSteps(e, fila(e, i));
        return s;
    }
    case 74: {
        if (e.game.dealShown == 0) return 0;
        long long s = 20 - n;
        for (int k = 0; k < 13; ++k) s += gridColumnFull30(e, k) ? 20 : 0;
        return s;
    }
    // The cribbage games keep the totals of their own scoring steps.
    case 76:
    case 77: return currentScore(e);
    case 79: return descendingSequenceValue(e);
    case 81: return magicSquare(e) ? p[prm::SpecialScore] : -52;
    case 82: return -104 + 5LL * tableauPlaces(e, 1, 8);
    default: return std::nullopt;
    }
}

} // namespace vellamor::families
