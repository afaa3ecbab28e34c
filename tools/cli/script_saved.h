// The script commands of saved games: save, load, restart, bookmark,
// gotobookmark and hold. They live beside the script runner, which hands
// them every line it does not know.
#pragma once

#include "cli/script.h"

#include <optional>
#include <string_view>
#include <vector>

namespace vellamor::cli {

struct SavedGameCommands {
    // nullopt when the line is none of these commands.
    static std::optional<ScriptResult> run(ScriptRunner& runner,
                                           const std::vector<std::string_view>& words, int number);
};

} // namespace vellamor::cli
