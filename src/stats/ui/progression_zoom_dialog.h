// The progression zoom window: the won share over time with 150 points,
// between a start and an end month, with zoom and scroll of the view.
#pragma once

#include "stats/ui/stats_context.h"

#include <QDialog>

class QComboBox;
class QCheckBox;

namespace vellamor::stats::ui {

class ProgressionChart;

class ProgressionZoomDialog : public QDialog {
    Q_OBJECT
public:
    // gameId < 0: every game (the total chart).
    ProgressionZoomDialog(StatsContext& ctx, QWidget* parent, int gameId, const QString& player);
    ProgressionChart* chart() const { return chart_; }
    QComboBox* startBox() const { return start_; }
    QComboBox* endBox() const { return end_; }
    // Draws the chart for the months chosen; false (with the message) when the
    // start lies after the end.
    bool redraw();

private:
    StatsContext& ctx_;
    int gameId_;
    std::vector<ProgressionRecord> records_;
    QComboBox *start_, *end_;
    QCheckBox *fit_, *all_;
    ProgressionChart* chart_;
};

} // namespace vellamor::stats::ui
