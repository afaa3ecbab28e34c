// The end of a game, statistics side: receives a finished game's result from
// the engine's endGame and records it in the data folder, in the engine's
// order: game log, progression, per-game statistics, single-game values,
// hi-scores (which update the overall score). Nothing is recorded when
// statistics are disabled; endGame itself leaves out games that do not count.
//
// The window registers it where it ends a game:
//     stats::GameRecorder results(e, folder, host, &statsUi, timeSeparator);
//     vellamor::endGame(e, results, ui);
#pragma once

#include "engine/end_game.h"
#include "stats/stats_store.h"

#include <memory>

namespace vellamor {
class Engine;
}

namespace vellamor::stats {

struct RecorderOptions {
    bool enabled = true;          // Disable_Statistics is not "Y"
    bool congratulate = true;     // ConfirmEnterHiScores is not "N"
    char timeSeparator = ':';
};

// Reads the two switches from the data folder's settings file.
RecorderOptions recorderOptions(const store::DataFolder& folder, store::StoreHost& host);

// A StatsUi that only shows the integrity messages through the host (no
// dialogs): for the driver, tests and callers without a window.
class HostStatsUi final : public StatsUi {
public:
    explicit HostStatsUi(store::StoreHost& host) : host_(host) {}
    void integrityFailure(std::string_view text) override { host_.message(text); }
    void newHiScore(HiScoreKind, int, int, std::string_view) override {}
    bool confirmOverallChange(std::string_view, long long, long long) override { return false; }

private:
    store::StoreHost& host_;
};

class GameRecorder final : public GameResults {
public:
    // `ui` may be null: integrity messages then go to the host, and no
    // hi-score dialog opens. The switches are read from the settings file.
    GameRecorder(Engine& engine, const store::DataFolder& folder, store::StoreHost& host,
                 StatsUi* ui = nullptr, char timeSeparator = ':');
    GameRecorder(Engine& engine, const store::DataFolder& folder, store::StoreHost& host,
                 StatsUi* ui, const RecorderOptions& options);

    void prepare() override;
    void gameLog(bool won, long long seconds, std::time_t end) override;
    void progression(bool won, std::time_t end) override;
    void statistics(bool won) override;
    void singleGameValues(int gameId, std::string_view player, std::string_view scoreMode,
                          bool won) override;
    void hiScores(int gameId, std::string_view player, std::time_t end, long long seconds,
                  long long score, std::string_view scoreMode) override;

    // The place the result took in its hi-score list, -1 when none.
    int hiScorePlace() const { return hiScorePlace_; }
    StatsStore& store() { return store_; }

private:
    template <class F> void guarded(F&& f);
    std::string scoreMode() const; // "01" when the state record holds none

    Engine& engine_;
    store::StoreHost& host_;
    std::unique_ptr<HostStatsUi> ownUi_;
    StatsStore store_;
    RecorderOptions options_;
    int hiScorePlace_ = -1;
    bool won_ = false;
    bool unusable_ = false; // the statistics files could not be created
};

// This run's counters of the current game and player (state record).
RunCounters runCounters(const Engine& engine);
// Back to "0000": the current game or player changed, a saved game was
// loaded, the statistics of the current game were cleared, ...
void resetRunCounters(Engine& engine);

} // namespace vellamor::stats
