// What the files of the statistics store share: the section that holds a
// file's version and clear date, and a player as a key (trailing blanks cut).
#pragma once

#include "store/text_util.h"

#include <string>
#include <string_view>

namespace vellamor::stats {

inline constexpr std::string_view kVersionSection = "Version";

inline std::string playerKey(std::string_view player) {
    return std::string(store::trimRightBlanks(player));
}

} // namespace vellamor::stats
