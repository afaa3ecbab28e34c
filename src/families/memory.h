// The memory games: "Pairs" (special behaviour code 37), "Ace-To-King" (36),
// "Forget me not" (38) and "Concentration" (39), whose cards lie face down on
// the tableau and are turned up by clicking, and the guess of the next card of
// foundation 1 (61).
#pragma once

namespace vellamor {

class Engine;

namespace families {

bool isMemoryGame(int special);

// The score: -52 plus the matches' points less the misses' (table of the games).
long long memoryScore(const Engine& engine);

// Pairs matched (codes 37 and 39), the length of the run on reserve 1 (36), or
// the copies found (38): what the result dialog shows as matches.
int memoryMatches(const Engine& engine);

// A click on a tableau card of a memory game or of code 61; true when the
// family took it (it may have done nothing, with a beep).
bool memoryClick(Engine& engine, int card);

} // namespace families
} // namespace vellamor
