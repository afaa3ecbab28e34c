// The Clear statistics dialog (also for the hi-scores): one player or all,
// one game or all, asked once more before anything goes.
#pragma once

#include "stats/ui/stats_context.h"

#include <QDialog>

class QComboBox;

namespace vellamor::stats::ui {

class ClearStatisticsDialog : public QDialog {
    Q_OBJECT
public:
    enum Kind { Statistics, HiScores };
    ClearStatisticsDialog(StatsContext& ctx, QWidget* parent, Kind kind);
    QComboBox* players() const { return player_; }
    QComboBox* games() const { return game_; }
    // OK: asks, clears, tells. False when the player said no.
    bool clearChosen();

private:
    StatsContext& ctx_;
    Kind kind_;
    QComboBox *player_, *game_;
};

} // namespace vellamor::stats::ui
