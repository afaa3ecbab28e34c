// Games from their sources, deals by number, hand-made positions, and the
// replay of a move list through the driver's script runner.
#pragma once

#include "cli/script.h"
#include "engine/deal.h"
#include "engine/engine.h"
#include "gamec/compile.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vellamor::testing {

inline const gamec::CompileResult& gameSources() {
    static const gamec::CompileResult result =
        gamec::compileFolder(std::string(VELLAMOR_SOURCE_DIR) + "/data/games");
    return result;
}

inline RuleParams gameParams(int id) {
    RuleParams params;
    for (const gamec::CompiledGame& g : gameSources().games) {
        if (g.entry.id != id) continue;
        for (int i = 0; i < RuleParams::kSize; ++i) params.set(i, g.entry.params[i]);
    }
    params.saveRanges();
    return params;
}

// An engine with game `id` dealt with `number`.
inline std::unique_ptr<Engine> dealt(int id, unsigned long long number) {
    auto e = std::make_unique<Engine>();
    e->params = gameParams(id);
    const auto digits = gameNumberDigits(std::to_string(number));
    e->state.write(field::GameNumber, gameNumberText(*digits));
    EXPECT_TRUE(newGame(*e)) << "game " << id;
    e->game.dealShown = 1;
    return e;
}

// Replaces the table by hand-made piles: each pile is listed bottom first,
// every card face up unless listed in `faceDown`.
struct PileCards {
    PileId pile;
    std::vector<int> cards;
};
inline void setTable(Engine& e, std::initializer_list<PileCards> piles,
                     std::initializer_list<int> faceDown = {}) {
    e.table.clear();
    for (const PileCards& p : piles)
        for (int c : p.cards) {
            e.table.pile(p.pile).push(c);
            e.cards.setFaceUp(c, true);
        }
    for (int c : faceDown) e.cards.setFaceUp(c, false);
}

// Cards of one suit (0 hearts … 3 spades), ranks from..to.
inline std::vector<int> run(int suit, int from, int to) {
    std::vector<int> out;
    for (int r = from; r <= to; ++r) out.push_back(cardCode(suit, r));
    return out;
}

// Plays "deal" and the moves' script lines with `vellamor-cli run`'s runner;
// returns what "won" prints at the end ("yes" for a win), or the failure.
inline std::string replay(int id, unsigned long long number, const std::vector<Hint>& moves) {
    std::ostringstream out;
    cli::ScriptRunner runner(out);
    runner.setParams(gameParams(id));
    runner.setGameNumber(gameNumberText(*gameNumberDigits(std::to_string(number))));
    std::string script = "deal\n";
    for (const Hint& h : moves) {
        const std::string line = solver::scriptLine(h);
        if (line.empty()) return "no script line for a move of card " + std::to_string(h.card);
        script += line + '\n';
    }
    script += "won\n";
    std::istringstream in(script);
    const cli::ScriptResult r = runner.run(in);
    if (!r.ok) return r.error;
    std::string text = out.str(), last;
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) {
        if (l == "refused" || l == "nothing") return "a move was refused: " + text;
        last = l;
    }
    return last;
}

} // namespace vellamor::testing
