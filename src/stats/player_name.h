// Player names as the statistics keep them: the name is a key of Stat.dat, a
// section of Stat_uni.dat and Stat_glo.dat, a column of the log and the
// hi-scores, and part of the progression file's name.
#pragma once

#include <string>
#include <string_view>

namespace vellamor::stats {

// The player of a first start.
inline constexpr std::string_view kFirstPlayer = "Player 1";
// The characters a name may not hold (it becomes part of a file name).
inline constexpr std::string_view kForbiddenNameCharacters = "\\/:*?\"<>|";
// The width of the name in the records.
inline constexpr std::size_t kPlayerNameWidth = 30;

// Why `name` cannot be a player's name, or empty when it can.
std::string playerNameProblem(std::string_view name);
// The name as stored: trailing blanks removed.
std::string trimmedPlayerName(std::string_view name);

} // namespace vellamor::stats
