// The Log statistics dialog: the finished games of the log, filtered by player
// and game. The log is read in one pass and the list filled once; a long log
// opens on its last records, with the whole log one choice away.
#pragma once

#include "controls/sort_grid.h"
#include "stats/ui/stats_context.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QProgressBar;

namespace vellamor::stats::ui {

inline constexpr long long kLogFastThreshold = 5000;
inline constexpr long long kLogFastRecords = 10001;

// The cells of a log line: date, start, time, game, result, scoring system,
// score, player, game number (tag: the game id).
controls::TSortGrid::Row logRow(std::string_view line);

class LogDialog : public QDialog {
    Q_OBJECT
public:
    // `player` empty: all players; `gameId` < 0: all games.
    LogDialog(StatsContext& ctx, QWidget* parent, const QString& player, int gameId);

    controls::TSortGrid* grid() const { return grid_; }
    QComboBox* browse() const { return browse_; }
    QComboBox* players() const { return player_; }
    QComboBox* games() const { return game_; }
    int shownCount() const;
    void playSelected();

private:
    void load();
    void applyFilter();

    StatsContext& ctx_;
    QComboBox *player_, *game_, *browse_;
    QLabel *browseLabel_, *shown_;
    QProgressBar* progress_;
    controls::TSortGrid* grid_;
    long long count_ = 0;
};

} // namespace vellamor::stats::ui
