// The saved-game reader on any bytes: a file is refused, or it loads whole and
// saving the loaded game writes a file that reads back to the same game.
#include "engine/engine.h"
#include "store/saved_game.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace vellamor;

namespace {

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

// Game 0: one deck, four foundations, seven tableau piles; game 1: two decks
// with the jokers, eight foundations, ten piles and four reserves.
std::optional<RuleParams> rules(int id) {
    if (id > 1) return std::nullopt;
    RuleParams p;
    p.set(prm::Cards, id == 0 ? 52 : 104);
    p.set(prm::Foundations, id == 0 ? 4 : 8);
    p.set(prm::Tableaus, id == 0 ? 7 : 10);
    p.set(prm::Reserves, id == 0 ? 0 : 4);
    p.set(prm::UsesJokers, id);
    p.set(prm::Jokers, id == 0 ? 0 : 2);
    p.saveRanges();
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const store::SavedGameRead r = store::parseSavedGame(bytes, rules);
    check(r.game.has_value() == (r.status == store::SavedGameStatus::Ok), "a game only when read");
    if (!r.game) return 0;
    static Engine* e = new Engine; // one engine for all inputs, as the program has
    store::applySavedGame(*e, *r.game, r.params, "Game", std::chrono::system_clock::now());
    check(e->table == r.game->table, "the position is on the table");
    const std::string saved = store::savedGameText(*e);
    const store::SavedGameRead again = store::parseSavedGame(saved, rules);
    check(again.status == store::SavedGameStatus::Ok, "a loaded game saves to a readable file");
    check(again.game->table == r.game->table && again.game->cards == r.game->cards,
          "the saved position is the loaded one");
    check(again.game->undo.exportSections() == r.game->undo.exportSections() &&
              again.game->redo.exportSections() == r.game->redo.exportSections(),
          "the saved undo and redo lists are the loaded ones");
    return 0;
}
