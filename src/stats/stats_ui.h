// How the statistics reach the player. The stores never show a window: the
// main window implements this (the Hi-Scores dialog, the overall-score
// question), the driver prints lines, tests record the calls. Plain messages
// go through the store's host.
#pragma once

#include <string_view>

namespace vellamor::stats {

enum class HiScoreKind { Game, Series };

class StatsUi {
public:
    virtual ~StatsUi() = default;
    // The protected values failed their check and the file was deleted: the
    // box with `text`, then the table repainted and a two-second pause with
    // the hourglass.
    virtual void integrityFailure(std::string_view text) = 0;
    // A result entered a hi-score list and the player wants to be told: the
    // Hi-Scores dialog in new-entry mode with place `place` (0-based) selected
    // and `message` as its caption.
    virtual void newHiScore(HiScoreKind kind, int id, int place, std::string_view message) = 0;
    // The stored overall score of `player` differs from the sum of the
    // per-game values (asked once per file): true to change it to the sum.
    virtual bool confirmOverallChange(std::string_view player, long long stored, long long sum) = 0;
};

} // namespace vellamor::stats
