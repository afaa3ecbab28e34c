// The Session box: this run's won and lost games of the game and player.
#pragma once

#include "stats/ui/stats_context.h"

#include <QDialog>

namespace vellamor::stats::ui {

class WonLostBox;

class SessionDialog : public QDialog {
    Q_OBJECT
public:
    SessionDialog(StatsContext& ctx, QWidget* parent, int gameId, const QString& player);
    WonLostBox* figures() const { return box_; }

private:
    WonLostBox* box_;
};

} // namespace vellamor::stats::ui
