// Multi-player mode: two or three players take turns, one new game each, with
// the same game number for every game of a turn cycle when asked. The choice
// and the running totals of each place live in the settings section
// `Multi_Player_Mode`; the place of the next player (0 when the mode is off) is
// kept by the program while it runs.
#pragma once

#include "store/settings.h"

#include <array>
#include <string>
#include <string_view>

namespace vellamor::players {

namespace msg {
inline constexpr std::string_view kSelectTwo = "Select two Players.";
inline constexpr std::string_view kSelectThree = "Select three Players.";
inline constexpr std::string_view kAllDifferent = "All the selected Players must be different.";
inline constexpr std::string_view kQuitMultiPlayer = "Quit Multi-Player Mode?";
inline constexpr std::string_view kPlayerNotFound = "RMPS - Player not found";
std::string nowPlay(std::string_view name); // "Now play: NAME"
} // namespace msg

struct MultiPlayerChoice {
    std::array<std::string, 3> players; // the third empty with two players
    int count = 2;                      // 2 or 3
    bool sameNumber = false;
};

struct MultiPlayerTotals {
    long long score = 0, played = 0, won = 0, seconds = 0;
};

// What the dialog shows: `Num_Players` (2 or 3), `Player_1`..`Player_3`,
// `Same_Game_Num`.
MultiPlayerChoice readChoice(const store::Settings& cfg);
// The message that refuses the choice, or empty.
std::string choiceProblem(const MultiPlayerChoice& c);
// Writes the choice (`Player_3` empty for two players) and resets the twelve
// totals to 0. The caller sets the next place to 1 and starts a new game.
void startMultiPlayer(store::Settings& cfg, const MultiPlayerChoice& c);

// The turn of one new game.
struct Turn {
    std::string player;      // who plays it
    int nextSlot = 0;        // the place of the following game
    bool sameNumber = false; // deal it with the number of the previous game
};
// The turn for the place `slot` (1..3), read from the settings; slot 0 (mode
// off) gives an empty player and next place 0.
Turn nextTurn(const store::Settings& cfg, int slot);

// A renamed player keeps the places (and so the totals) of the old name.
void renameInPlaces(store::Settings& cfg, std::string_view from, std::string_view to);
// The place (1..3) of the player, or 0.
int slotOf(const store::Settings& cfg, std::string_view player);
// Adds a finished game to the player's totals. False when the player is in
// no place (nothing written).
bool recordMultiPlayerGame(store::Settings& cfg, std::string_view player, bool won,
                           long long score, long long seconds);
// The totals of a place (1..3).
MultiPlayerTotals readTotals(const store::Settings& cfg, int slot);
// "hh:mm:ss" with the time separator; at least two digits of hours.
std::string formatTotalTime(long long seconds, char separator = ':');

} // namespace vellamor::players
