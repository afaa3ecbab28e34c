// The Game won dialog, after a won game: the won / lost figures of the game
// and player, and the commands to go on with.
#pragma once

#include "stats/ui/stats_context.h"

#include <QDialog>

namespace vellamor::stats::ui {

class WonLostBox;

class GameWonDialog : public QDialog {
    Q_OBJECT
public:
    GameWonDialog(StatsContext& ctx, QWidget* parent);
    WonLostBox* figures() const { return box_; }
    // Sets the command to run and closes.
    void start(Command c);

private:
    StatsContext& ctx_;
    WonLostBox* box_;
};

} // namespace vellamor::stats::ui
