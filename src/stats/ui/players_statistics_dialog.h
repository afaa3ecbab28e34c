// Players' statistics: for one game, the players side by side by their won
// share, their number of won games or their average score; the five highest
// as bars.
#pragma once

#include "stats/ui/stats_context.h"

#include <QDialog>

class QComboBox;
class QRadioButton;

namespace vellamor::stats::ui {

class BarChart;

struct PlayerValue {
    QString player;
    long long value = 0;
};
enum class PlayerSeries { WonPercent, GamesWon, AverageScore };
long long playerValue(PlayerSeries s, const StatRecord& r);
// Ascending insertion: a player goes before the first with a larger value.
std::vector<PlayerValue> orderPlayers(const std::vector<PlayerValue>& in);

class PlayersStatisticsDialog : public QDialog {
    Q_OBJECT
public:
    PlayersStatisticsDialog(StatsContext& ctx, QWidget* parent, int gameId);
    BarChart* chart() const { return chart_; }

private:
    void redraw();

    StatsContext& ctx_;
    QComboBox* game_;
    QRadioButton* series_[3];
    BarChart* chart_;
};

} // namespace vellamor::stats::ui
