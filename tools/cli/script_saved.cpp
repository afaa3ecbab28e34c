#include "cli/script_saved.h"

#include "stats/recorder.h"
#include "store/game_files.h"
#include "store/saved_game.h"

namespace vellamor::cli {

std::optional<ScriptResult>
SavedGameCommands::run(ScriptRunner& r, const std::vector<std::string_view>& w, int number) {
    const std::string_view cmd = w[0];
    if (cmd != "save" && cmd != "load" && cmd != "restart" && cmd != "bookmark" &&
        cmd != "gotobookmark" && cmd != "hold")
        return std::nullopt;
    const bool takesFile = cmd == "save" || cmd == "load";
    if (w.size() != (takesFile ? 2u : 1u))
        return ScriptResult{false, "line " + std::to_string(number) + ": \"" + std::string(cmd) +
                                       "\" takes " + (takesFile ? "a file" : "no arguments")};
    Engine& e = r.engine_;
    std::ostream& out = r.out_;
    StreamStoreHost host(out);
    const bool inProgress = e.flags.test(StateFlag::InProgress);

    if (cmd == "save" || cmd == "bookmark" || cmd == "hold") {
        if (!inProgress || e.params[prm::SaveDisabled] != 0) {
            out << "refused\n";
            return ScriptResult{};
        }
        if (cmd == "hold" && !r.data_)
            return ScriptResult{false, "line " + std::to_string(number) +
                                           ": no data folder: run with --data DIR"};
        bool done = false;
        if (cmd == "save")
            done = store::writeSavedGame(std::string(w[1]), e, host);
        else if (cmd == "bookmark")
            done = store::insertBookmark(e, host);
        else if ((done = store::holdGame(e, *r.data_, host)))
            e.flags.clear(StateFlag::InProgress);
        out << (done ? "done" : "refused") << '\n';
        return ScriptResult{};
    }
    if (cmd == "gotobookmark") {
        const bool done = inProgress && store::bookmarkPath(e) && store::goToBookmark(e, host);
        out << (done ? "done" : "refused") << '\n';
        return ScriptResult{};
    }
    if (cmd == "restart") {
        if (!e.params.holdsGame()) {
            out << "refused\n";
            return ScriptResult{};
        }
        if (inProgress) r.endAndReport();
        out << (store::restartGame(e, r.now_) ? "done" : "refused") << '\n';
        return ScriptResult{};
    }

    // load FILE, or load held: the data folder's held game, removed once loaded.
    const bool held = w[1] == "held";
    if (held && !r.data_)
        return ScriptResult{false, "line " + std::to_string(number) +
                                       ": no data folder: run with --data DIR"};
    const std::string path = held ? r.data_->heldGame() : std::string(w[1]);
    // The driver knows the rules of its own game only: with --params any id
    // is taken as that game.
    const bool named = !e.state.read(field::GameId).empty();
    const int gameId = static_cast<int>(e.state.readInt(field::GameId));
    const std::string name = e.state.read(field::GameName);
    const RuleParams rules = r.loaded_;
    const store::SavedGameRead read =
        store::readSavedGame(path, [&](int id) -> std::optional<RuleParams> {
            if (named && id != gameId) return std::nullopt;
            return rules;
        });
    if (read.status == store::SavedGameStatus::UnknownGame) {
        out << "not loaded: the game of the file is not the script's game\n";
        return ScriptResult{};
    }
    if (read.status != store::SavedGameStatus::Ok) {
        out << "message: " << store::savedGameMessage(read.status, path) << '\n';
        return ScriptResult{};
    }
    if (inProgress) r.endAndReport();
    const store::AppliedGame applied = store::applySavedGame(
        e, *read.game, read.params, named ? name : e.state.read(field::GameName), r.now_);
    if (applied.gameChanged && named) stats::resetRunCounters(e);
    if (held) store::deleteHeldGame(*r.data_);
    out << "done\n";
    return ScriptResult{};
}

} // namespace vellamor::cli
