// The Clear Log statistics dialog: keep the most recent records of the log,
// or clear it all.
#pragma once

#include "stats/ui/stats_context.h"

#include <QDialog>

class QPushButton;
class QSpinBox;

namespace vellamor::stats::ui {

// The Clear Log statistics dialog: keep the last records, or clear the log.
class ClearLogDialog : public QDialog {
    Q_OBJECT
public:
    ClearLogDialog(StatsContext& ctx, QWidget* parent);
    long long count() const { return count_; }
    void setKeep(long long n);
    bool okEnabled() const;
    void keepLast();
    void clearAll();

private:
    StatsContext& ctx_;
    long long count_ = 0;
    QSpinBox* keep_;
    QPushButton* ok_;
};

} // namespace vellamor::stats::ui
