// Publishing the overall score ("Overall Score" Champions): the ranking of
// the players, the details of one player and the text to copy.
#pragma once

#include "stats/ui/stats_context.h"

#include <QDialog>

namespace vellamor::controls {
class TSortGrid;
}

namespace vellamor::stats::ui {

class OverallScoreDialog : public QDialog {
    Q_OBJECT
public:
    OverallScoreDialog(StatsContext& ctx, QWidget* parent);
    controls::TSortGrid* grid() const { return grid_; }
    // The selected player's publish text (empty without one).
    QString publishText() const;

private:
    void fill();

    StatsContext& ctx_;
    controls::TSortGrid* grid_;
    std::vector<RankingRow> ranking_;
};

} // namespace vellamor::stats::ui
