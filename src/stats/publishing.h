// The codes a player copies to the score web site: the single-game code of a
// game's wins and losses started with New game. (The overall score's publish
// text comes with the ranking.)
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vellamor::stats {

// The address of the score pages.
inline constexpr std::string_view kScorePage = "https://vellamor2003.org/champions.html";

// A random digit from 0 to `max`.
using RandomDigit = std::function<int(int max)>;

// The code before protection, from the game id and the unprotected "GW-" and
// "GL-" values of the player (their first ten characters are used).
std::string singleGameCodePlain(int gameId, std::string_view wonPlain, std::string_view lostPlain,
                                const RandomDigit& random);
// The same, protected: what the player copies.
std::string singleGameCode(int gameId, std::string_view wonStored, std::string_view lostStored,
                           const RandomDigit& random);

} // namespace vellamor::stats
