#include "stats/ui/progression_zoom_dialog.h"

#include "stats/figures.h"
#include "stats/ui/charts.h"
#include "stats/ui/dialog_buttons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vellamor::stats::ui {

namespace {
constexpr int kZoomPoints = 150;
}

ProgressionZoomDialog::ProgressionZoomDialog(StatsContext& ctx, QWidget* parent, int gameId,
                                             const QString& player)
    : QDialog(parent), ctx_(ctx), gameId_(gameId) {
    setWindowTitle(QStringLiteral("Progression % Won - Zoom"));
    if (ctx_.store && !ctx_.statisticsDisabled) {
        ctx_.store->ensureFiles(player.toStdString());
        records_ = ctx_.store->readProgression(player.toStdString());
    }
    // The months from the first to the last record of the game.
    int first = -1, last = -1;
    for (const ProgressionRecord& r : records_) {
        if (gameId_ >= 0 && progressionGame(r) != gameId_) continue;
        const ProgressionDate d = decodeProgression(r);
        const int m = d.year * 12 + d.month - 1;
        if (first < 0 || m < first) first = m;
        last = std::max(last, m);
    }
    auto* top = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    start_ = new QComboBox;
    end_ = new QComboBox;
    for (int m = first; first >= 0 && m <= last; ++m) {
        const QString label = QString::fromStdString(monthLabel(m / 12, m % 12 + 1));
        start_->addItem(label, m);
        end_->addItem(label, m);
    }
    end_->setCurrentIndex(end_->count() - 1);
    head->addWidget(new QLabel(QStringLiteral("First")), 0, 0);
    head->addWidget(start_, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("Last")), 0, 2);
    head->addWidget(end_, 0, 3);
    fit_ = new QCheckBox(QStringLiteral("Fit to Screen"));
    fit_->setChecked(true);
    all_ = new QCheckBox(QStringLiteral("All Values"));
    head->addWidget(fit_, 0, 4);
    head->addWidget(all_, 0, 5);
    head->setColumnStretch(6, 1);
    top->addLayout(head);
    chart_ = new ProgressionChart;
    chart_->setMinimumSize(560, 300);
    top->addWidget(chart_, 1);
    auto* buttons = new QHBoxLayout;
    auto add = [&](const QString& text, std::function<void()> f) {
        return addButton(*buttons, *this, text, std::move(f));
    };
    add(QStringLiteral("+"), [this] {
        fit_->setChecked(false);
        chart_->zoomBy(1.5);
    });
    add(QStringLiteral("-"), [this] {
        fit_->setChecked(false);
        chart_->zoomBy(1 / 1.5);
    });
    add(QStringLiteral("<<"), [this] { chart_->scrollBy(-chart_->width() / 2); });
    add(QStringLiteral("<"), [this] { chart_->scrollBy(-20); });
    add(QStringLiteral(">"), [this] { chart_->scrollBy(20); });
    add(QStringLiteral(">>"), [this] { chart_->scrollBy(chart_->width() / 2); });
    buttons->addStretch(1);
    addOkButton(*buttons, *this);
    top->addLayout(buttons);
    connect(start_, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    connect(end_, &QComboBox::currentIndexChanged, this, [this] { redraw(); });
    connect(all_, &QCheckBox::toggled, this, [this] { redraw(); });
    connect(fit_, &QCheckBox::toggled, this, [this](bool on) {
        if (on) chart_->fitToScreen();
    });
    redraw();
}

bool ProgressionZoomDialog::redraw() {
    const int from = start_->currentData().isValid() ? start_->currentData().toInt() : -1;
    const int to = end_->currentData().isValid() ? end_->currentData().toInt() : -1;
    if (from >= 0 && to >= 0 && from > to) {
        if (ctx_.host)
            ctx_.host->inform(this, QStringLiteral("Start Date is more recent than End Date."));
        return false;
    }
    const int points = all_->isChecked()
                           ? static_cast<int>(std::max<std::size_t>(records_.size(), 1))
                           : kZoomPoints;
    chart_->setPoints(progressionPoints(records_, gameId_, points, from, to));
    return true;
}

} // namespace vellamor::stats::ui
