// The % Won and % Average summaries: every game of the catalogue counted in
// one of three groups, with the counts, percentages and bars.
#pragma once

#include "stats/figures.h"
#include "stats/ui/stats_context.h"

#include <QDialog>

namespace vellamor::stats::ui {

class SummaryDialog : public QDialog {
    Q_OBJECT
public:
    enum Kind { Won, Average };
    SummaryDialog(StatsContext& ctx, QWidget* parent, Kind kind, const QString& player);
    const ThreeCounts& counts() const { return counts_; }

private:
    ThreeCounts counts_;
};

// The groups of every standard game: won / not won / not played, or over /
// under the average / not played.
ThreeCounts summaryCounts(const StatsContext& ctx, SummaryDialog::Kind kind,
                          const std::map<int, StatRecord>& records, const QString& player);

} // namespace vellamor::stats::ui
