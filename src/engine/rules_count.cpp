// How many cards may be taken at once: the count test, the group-move test, the
// grid test and the row test.
#include "engine/rule_codes.h"
#include "engine/rules_internal.h"

#include <algorithm>

namespace vellamor {

using namespace rules_detail;

bool gridFrees(const Engine& e, int i) {
    const int rows = e.params[prm::GridRows], cols = e.params[prm::GridColumns];
    if (rows <= 0 || cols <= 0) return true;
    const int cells = std::min(rows * cols, kTableauCount);
    for (int j = i + cols; j < cells; j += cols)
        if (!e.table.tableau[j].empty()) return false;
    return true;
}

bool rowTestFrees(const Engine& e, const MovingBlock& m) {
    if (m.fromTableau()) {
        const int n = m.from->index; // 0-based
        const int rowStart = n / 10 * 10;
        if (n - rowStart < 5) {
            for (int j = rowStart; j < n; ++j)
                if (!tableauPile(e, j).empty()) return false;
        } else {
            for (int j = n + 1; j < rowStart + 10; ++j)
                if (!tableauPile(e, j).empty()) return false;
        }
        return true;
    }
    if (m.fromReserve()) {
        const int r = m.from->index + 1; // 1-based
        if (r >= 2 && r <= 5) {
            for (int j = 1; j < r; ++j)
                if (!reservePile(e, j - 1).empty()) return false;
        } else if (r >= 6 && r <= 9) {
            for (int j = r + 1; j <= 10; ++j)
                if (!reservePile(e, j - 1).empty()) return false;
        }
    }
    return true;
}

namespace {

bool betweenHoles(const Engine& e, const MovingBlock& m) {
    if (!m.from) return true;
    const Pile& p = e.table.pile(*m.from);
    bool below = true, above = true;
    for (int j = 0; j < m.position; ++j)
        below = below && p[j] == kHole;
    for (int j = m.position + 1; j < p.size(); ++j)
        above = above && p[j] == kHole;
    return below || above;
}

bool threeRowsFree(const Engine& e, const MovingBlock& m) {
    if (!m.fromTableau()) return true;
    const int n = m.from->index; // 0-based: piles 1-12 are 0-11
    if (n < 12) return tableauPile(e, n + 12).empty() && tableauPile(e, n + 24).empty();
    if (n < 24) return tableauPile(e, n + 12).empty();
    return true;
}

// Whether a free place could take each card of the block above its bottom card,
// one at a time, straight from the block's pile: those are the cards that a
// card-by-card move parks on the way while the bottom card goes across.
bool takesEveryParkedCard(const Engine& e, PileId place, const MovingBlock& m) {
    if (!m.from) return true;
    const Pile& pile = e.table.pile(*m.from);
    for (int j = m.position + 1; j < pile.size(); ++j)
        if (!pileAccepts(e, place, MovingBlock{pile[j], m.from, j, 1})) return false;
    return true;
}

// The free places a card-by-card move of the block could use: empty reserves
// (cells) and empty tableau piles (spaces) that would take each parked card. A
// space that takes only a King is no help to a block of lower cards.
struct FreePlaces {
    int cells = 0;
    int spaces = 0;
    bool targetIsSpace = false;
};

FreePlaces freePlaces(const Engine& e, const MovingBlock& m, int target) {
    FreePlaces f;
    for (int i = 0; i < e.tableauCount(); ++i) {
        if (!e.table.tableau[i].empty() || !takesEveryParkedCard(e, tableau(i), m)) continue;
        ++f.spaces;
        f.targetIsSpace = f.targetIsSpace || i == target;
    }
    for (int r = 0; r < e.reserveCount(); ++r)
        f.cells += e.table.reserves[r].empty() && takesEveryParkedCard(e, reserve(r), m);
    return f;
}

} // namespace

bool countAllows(const Engine& e, const MovingBlock& m, bool toEmptyTableau, int target) {
    const int L = e.params[prm::TakeBlocks];
    const int n = m.count;
    switch (L) {
    case count_rule::AnyBlock:
    case count_rule::AnyBlockToo: return true;
    case count_rule::KingBlockOrSingle: return n == 1 || rank(m.card) == kKing;
    case count_rule::SingleOrWholePile: return n == 1 || m.position == 0;
    case count_rule::RowOfTen: return rowTestFrees(e, m);
    case count_rule::BetweenHoles: return betweenHoles(e, m);
    case count_rule::ThreeRows: return threeRowsFree(e, m);
    case count_rule::Draw: return n == 1;
    case count_rule::TopOnly: return n <= 1;
    default: break;
    }
    if (L > 0) return n <= L;
    if (n <= 1) return true;
    const FreePlaces f = freePlaces(e, m, toEmptyTableau ? target : -1);
    switch (L) {
    case count_rule::FreeCellsAndPiles: {
        // The cells and the spaces hold the other cards while the bottom card
        // goes across; a block going into a space cannot park in that space.
        int spaces = f.spaces;
        if (toEmptyTableau && (target < 0 ? spaces > 0 : f.targetIsSpace)) --spaces;
        return n <= f.cells + spaces + 1;
    }
    case count_rule::FreeCellsAndPilesPlain:
        return n <= (f.spaces == 0 ? f.cells + 1 : f.cells + f.spaces);
    default: return n <= std::max(f.spaces, 1);
    }
}

bool blockIsSequence(const Engine& e, const MovingBlock& m, int target) {
    if (m.count <= 1 || !m.from) return true;
    const int G = e.params[prm::GroupMoveTest];
    if (G == group_rule::None) return true; // any group of face-up cards may move together
    if (G == group_rule::LastPassOnly && e.game.passNumber != 3) return false;
    int rule = e.params[prm::TableauSuitRule + target];
    if (G == group_rule::InSuit) rule = suit::InSuit;
    if (G == group_rule::SameColour) rule = suit::SameColour;

    const Pile& pile = e.table.pile(*m.from);
    RuleTarget t{PileKind::Tableau,
                 target,
                 -1,
                 fillCode(e, target),
                 rule,
                 e.params[prm::TableauDirection + target],
                 baseCode(e, 0),
                 e.params[prm::TableauWrap + target]};
    for (int j = m.position; j + 1 < pile.size(); ++j) {
        t.top = pile[j];
        const MovingBlock upper{pile[j + 1], m.from, j + 1, pile.size() - j - 1};
        if (!ruleTest(e, t, upper)) return false;
    }
    return true;
}

} // namespace vellamor
