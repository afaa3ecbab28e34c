#include "stats/recorder.h"

#include "engine/engine.h"
#include "engine/rule_params.h"
#include "engine/score.h"
#include "stats/protected_value.h"
#include "store/file_util.h"
#include "store/settings.h"

namespace vellamor::stats {

RecorderOptions recorderOptions(const store::DataFolder& folder, store::StoreHost& host) {
    RecorderOptions o;
    store::Settings cfg(folder, &host);
    o.enabled = !cfg.flag(store::key::Disable_Statistics);
    o.congratulate = cfg.text(store::key::ConfirmEnterHiScores) != "N";
    return o;
}

RunCounters runCounters(const Engine& e) {
    return {e.state.readInt(field::RunCounter1), e.state.readInt(field::RunCounter2)};
}

void resetRunCounters(Engine& e) {
    e.state.write(field::RunCounter1, "0000");
    e.state.write(field::RunCounter2, "0000");
}

GameRecorder::GameRecorder(Engine& engine, const store::DataFolder& folder, store::StoreHost& host,
                           StatsUi* ui, char timeSeparator)
    : GameRecorder(engine, folder, host, ui, [&] {
          RecorderOptions o = recorderOptions(folder, host);
          o.timeSeparator = timeSeparator;
          return o;
      }()) {}

GameRecorder::GameRecorder(Engine& engine, const store::DataFolder& folder, store::StoreHost& host,
                           StatsUi* ui, const RecorderOptions& options)
    : engine_(engine), host_(host), ownUi_(ui ? nullptr : std::make_unique<HostStatsUi>(host)),
      store_(folder, host, ui ? *ui : *ownUi_), options_(options) {}

// A file that cannot be opened abandons this step only: the box shows the
// reason, and the steps after it still run.
template <class F> void GameRecorder::guarded(F&& f) {
    if (!options_.enabled || unusable_) return;
    try {
        f();
    } catch (const store::StoreError& e) {
        host_.message(e.what());
    }
}

std::string GameRecorder::scoreMode() const {
    const std::string mode = engine_.state.read(field::ScoreMode);
    return mode.empty() ? std::string("01") : mode;
}

void GameRecorder::prepare() {
    guarded([&] {
        // A data folder where not even Stat.dat can be made: one box is
        // enough, the other steps would only repeat it.
        if (!store_.ensureFiles(engine_.state.read(field::PlayerName)) &&
            !store_.folder().has(store::file::kStat))
            unusable_ = true;
    });
}

void GameRecorder::gameLog(bool won, long long seconds, std::time_t end) {
    won_ = won;
    guarded([&] {
        LogLine l;
        l.end = momentOf(end, options_.timeSeparator);
        l.seconds = seconds;
        l.gameId = static_cast<int>(engine_.state.readInt(field::GameId));
        l.gameName = engine_.state.read(field::GameName);
        l.player = engine_.state.read(field::PlayerName);
        l.won = won;
        l.scoreMode = scoreMode();
        l.score = std::to_string(currentScore(engine_));
        l.number = engine_.state.read(field::GameNumber);
        store_.appendLog(l);
    });
}

void GameRecorder::progression(bool won, std::time_t end) {
    guarded([&] {
        const Moment m = momentOf(end);
        store_.appendProgression(
            engine_.state.read(field::PlayerName),
            progressionRecord(static_cast<int>(engine_.state.readInt(field::GameId)), m.year,
                              m.month, won));
    });
}

void GameRecorder::statistics(bool won) {
    won_ = won;
    guarded([&] {
        const int gameId = static_cast<int>(engine_.state.readInt(field::GameId));
        if (!store_.recordGame(gameId, engine_.state.read(field::PlayerName), won,
                               currentScore(engine_)))
            return;
        RunCounters run = runCounters(engine_);
        (won ? run.won : run.lost) += 1;
        engine_.state.write(field::RunCounter1, fixedNumber(run.won, 4));
        engine_.state.write(field::RunCounter2, fixedNumber(run.lost, 4));
    });
}

void GameRecorder::singleGameValues(int gameId, std::string_view player, std::string_view,
                                    bool won) {
    guarded([&] { store_.recordSingleGame(gameId, player, won); });
}

void GameRecorder::hiScores(int gameId, std::string_view player, std::time_t end, long long seconds,
                            long long score, std::string_view scoreMode) {
    guarded([&] {
        HiScoreResult r;
        r.kind = HiScoreKind::Game;
        r.id = gameId;
        r.player = std::string(player);
        r.name = engine_.state.read(field::GameName);
        r.at = momentOf(end, options_.timeSeparator);
        r.seconds = seconds;
        r.score = score;
        r.scoreMode = scoreMode.empty() ? this->scoreMode() : std::string(scoreMode);
        r.won = won_;
        r.number = engine_.state.read(field::GameNumber);
        r.size = {engine_.params[prm::Cards], engine_.params[prm::SpecialScore]};
        r.congratulate = options_.congratulate;
        hiScorePlace_ = store_.recordHiScore(r);
    });
}

} // namespace vellamor::stats
