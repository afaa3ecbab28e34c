#include "families/table_labels.h"

#include "engine/engine.h"
#include "families/cribbage.h"
#include "families/end_tests.h"
#include "families/poker.h"

#include <algorithm>

namespace vellamor::families {

namespace {

std::string points(long long n) { return std::to_string(n) + " points"; }

// Poker squares: the panel centred on the waste across, on the third grid row down.
void pokerLabels(const Engine& e, std::vector<TableLabel>& out) {
    if (e.tableauCount() < 11) return;
    const int w = e.game.cardWidth, h = e.game.cardHeight;
    TableLabel panel;
    panel.width = std::max(2 * w, 130);
    panel.height = std::max(h * 2 / 3, 60);
    panel.x = e.game.stockX(1) - (panel.width - w) / 2;
    panel.y = e.game.tableauY(10) + (h - panel.height) / 2;
    // Centred on the waste it would cover the grid when the waste lies above
    // it; then it goes right of the grid instead.
    int gridLeft = e.game.tableauX(0), gridRight = gridLeft + w;
    for (int i = 0; i < std::min(25, e.tableauCount()); ++i) {
        gridLeft = std::min<int>(gridLeft, e.game.tableauX(i));
        gridRight = std::max<int>(gridRight, e.game.tableauX(i) + w);
    }
    if (panel.x < gridRight && panel.x + panel.width > gridLeft) panel.x = gridRight + 20;
    const PokerPanel p = pokerPanel(e);
    if (!p.name.empty()) {
        panel.lines.push_back("*" + std::string(p.name));
        panel.lines.push_back(points(p.points));
    } else {
        panel.lines.push_back("");
        panel.lines.push_back("");
    }
    panel.lines.push_back("*Total: " + points(p.total));
    out.push_back(panel);
}

// Cribbage square: each row's total right of the row, each column's below the grid.
void cribbageSquareLabels(const Engine& e, std::vector<TableLabel>& out) {
    const CribbageSquare sq = cribbageSquare(e);
    if (!sq.complete) return;
    const int w = e.game.cardWidth, h = e.game.cardHeight, box = 24;
    for (int k = 0; k < 4; ++k) {
        TableLabel row;
        row.width = row.height = box;
        row.x = e.game.tableauX(4 * k + 3) + w + 12;
        row.y = e.game.tableauY(4 * k) + (h - box) / 2;
        row.lines = {std::to_string(sq.lines[k].total())};
        row.centred = true;
        out.push_back(row);
        TableLabel col = row;
        col.x = e.game.tableauX(k) + (w - box) / 2;
        col.y = e.game.tableauY(12 + k) + h + 12;
        col.lines = {std::to_string(sq.lines[4 + k].total())};
        out.push_back(col);
    }
}

// The cribbage deal: deals left, the target, the advice line and the deal's points.
void cribbageDealLabels(const Engine& e, std::vector<TableLabel>& out) {
    if (e.tableauCount() < 11) return;
    const int w = e.game.cardWidth, h = e.game.cardHeight;
    TableLabel panel;
    panel.x = e.game.tableauX(10) + w + 20;
    panel.y = e.game.tableauY(10);
    panel.width = std::max(3 * w, 220);
    panel.height = std::max(2 * h, 160);
    const int stock = e.table.stock().size();
    panel.lines.push_back("Deals remaining: " + std::to_string(dealsRemaining(stock)));
    panel.lines.push_back("Score to win: 81");
    const CribbageDeal d = cribbageDeal(e);
    if (d.scored) {
        const auto line = [](const char* what, int hand, int crib) {
            return std::string(what) + " " + std::to_string(hand) + " + " + std::to_string(crib);
        };
        panel.lines.push_back(line("Fifteen", d.hand.fifteens, d.crib.fifteens));
        panel.lines.push_back(line("Pair", d.hand.pairs, d.crib.pairs));
        panel.lines.push_back(line("Run", d.hand.runs, d.crib.runs));
        panel.lines.push_back(line("Flush", d.hand.flush, d.crib.flush));
        panel.lines.push_back(line("His Nobs", d.hand.nobs, d.crib.nobs));
        panel.lines.push_back("*Total: " + std::to_string(e.state.readInt(field::Score)));
        panel.lines.push_back(stock > 0 ? "Click on the Stock to continue" : "");
    } else if (stock > 0) {
        panel.lines.push_back("Lay away two cards from the Hand to the Crib");
    }
    out.push_back(panel);
}

// The sum game: the target above the five selection places.
void targetSumLabel(const Engine& e, std::vector<TableLabel>& out) {
    // The first and fifth label points; where the layout gives none, the five
    // foundations that receive the selection.
    const auto& p1 = e.game.labelPoints1;
    const auto& p2 = e.game.labelPoints2;
    int left = p1[0][0], right = p2[0][0], top = p1[0][1];
    if (left <= -10000 || right <= -10000) {
        if (e.foundationCount() < 5) return;
        left = e.game.foundationX(0);
        right = e.game.foundationX(4);
        top = e.game.foundationY(0);
    }
    right += e.game.cardWidth;
    TableLabel label;
    label.lines = {"Select the 5 cards whose sum is: " + std::to_string(targetSum(e))};
    label.width = static_cast<int>(label.lines[0].size()) * 6 + 20;
    label.height = 18;
    label.x = left + (right - left - label.width) / 2;
    label.y = top - 30;
    label.centred = true;
    out.push_back(label);
}

} // namespace

std::vector<TableLabel> tableLabels(const Engine& e) {
    std::vector<TableLabel> out;
    switch (e.params[prm::Special]) {
    case 9:
    case 59: pokerLabels(e, out); break;
    case 76: cribbageDealLabels(e, out); break;
    case 77: cribbageSquareLabels(e, out); break;
    case 58: targetSumLabel(e, out); break;
    default: break;
    }
    return out;
}

} // namespace vellamor::families
