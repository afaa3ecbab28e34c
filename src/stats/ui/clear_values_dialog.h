// The Clear values dialog: everything at once (asked twice), or one kind of
// values through its own dialog.
#pragma once

#include "stats/ui/stats_context.h"

#include <QDialog>

class QRadioButton;

namespace vellamor::stats::ui {

class ClearValuesDialog : public QDialog {
    Q_OBJECT
public:
    enum Choice { All, StatisticsOnly, HiScoresOnly, LogOnly, SeriesOnly };
    ClearValuesDialog(StatsContext& ctx, QWidget* parent);
    void choose(Choice c);
    // What OK does with the choice.
    void run();

private:
    void clearAll();

    StatsContext& ctx_;
    QRadioButton* choices_[5];
};

} // namespace vellamor::stats::ui
