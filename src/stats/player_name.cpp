#include "stats/player_name.h"

namespace vellamor::stats {

std::string playerNameProblem(std::string_view name) {
    const std::string trimmed = trimmedPlayerName(name);
    if (trimmed.empty()) return "Please enter at least 1 character.";
    if (trimmed.find_first_of(kForbiddenNameCharacters) != std::string::npos)
        return "A Player name cannot contain any of the following characters: \\ / : * ? \" < > |";
    if (trimmed.find_first_of("\r\n") != std::string::npos ||
        trimmed.find('\0') != std::string::npos)
        return "A Player name cannot contain a line break.";
    if (trimmed.size() > kPlayerNameWidth)
        return "A Player name can hold at most " + std::to_string(kPlayerNameWidth) +
               " characters.";
    return {};
}

std::string trimmedPlayerName(std::string_view name) {
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);
    return std::string(name);
}

} // namespace vellamor::stats
