#include "stats/ui/clear_values_dialog.h"

#include "stats/ui/clear_log_dialog.h"
#include "stats/ui/clear_statistics_dialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace vellamor::stats::ui {

ClearValuesDialog::ClearValuesDialog(StatsContext& ctx, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("Clear values"));
    setObjectName("ClearValuesDialog");
    auto* top = new QVBoxLayout(this);
    const struct {
        const char* text;
        const char* note;
    } items[] = {
        {"&All values (Statistics, Hi-Scores, Log, Series)",
         "Every value of every player and every game is deleted: the statistics, the hi-scores, "
         "the log, "
         "the overall score and the series."},
        {"Statistics values only", "Choose the player and the game whose statistics are deleted."},
        {"Hi-Scores values only", "Choose the player and the game whose hi-scores are deleted."},
        {"Log values only", "Keep the most recent records of the log, or clear it all."},
        {"Series values only", "The hi-scores of every series are deleted."},
    };
    auto* group = new QButtonGroup(this);
    auto* notes = new QStackedWidget;
    for (int i = 0; i < 5; ++i) {
        choices_[i] = new QRadioButton(QString::fromUtf8(items[i].text));
        group->addButton(choices_[i], i);
        top->addWidget(choices_[i]);
        auto* note = new QLabel(QString::fromUtf8(items[i].note));
        note->setWordWrap(true);
        notes->addWidget(note);
    }
    top->addWidget(notes);
    connect(group, &QButtonGroup::idClicked, notes, &QStackedWidget::setCurrentIndex);
    choices_[0]->setChecked(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { run(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);
}

void ClearValuesDialog::choose(Choice c) {
    choices_[c]->setChecked(true);
}

void ClearValuesDialog::run() {
    int c = 0;
    while (c < 4 && !choices_[c]->isChecked())
        ++c;
    switch (static_cast<Choice>(c)) {
    case All: clearAll(); return;
    case StatisticsOnly:
        execDialog<ClearStatisticsDialog>(ctx_, this, ClearStatisticsDialog::Statistics);
        break;
    case HiScoresOnly:
        execDialog<ClearStatisticsDialog>(ctx_, this, ClearStatisticsDialog::HiScores);
        break;
    case LogOnly: execDialog<ClearLogDialog>(ctx_, this); break;
    case SeriesOnly:
        if (ctx_.host && ctx_.store &&
            ctx_.host->askYesNo(
                this, QStringLiteral("Are you sure you want to clear all the Series statistics?"),
                false))
            ctx_.store->clearSeriesHiScores();
        break;
    }
    accept();
}

void ClearValuesDialog::clearAll() {
    StatsUiHost* host = ctx_.host;
    if (!host) return;
    if (!host->askYesNo(
            this,
            QStringLiteral(
                "Are you sure you want to clear the Statistics, the Hi-Scores, Log, Series and "
                "the Overall Score for all players and all games?"),
            false))
        return;
    if (!host->askYesNo(
            this,
            QStringLiteral(
                "Please confirm to delete ALL your values \n(Statistics, Hi-Scores, Log, "
                "Overall Score, Series) \nfor all players and all games."),
            true))
        return;
    if (ctx_.store) {
        WaitCursor wait;
        ctx_.store->ensureFiles(ctx_.player.toStdString());
        ctx_.store->clear(std::nullopt, std::nullopt);
        ctx_.run = {};
        host->resetRunCounters();
        ctx_.store->clearHiScores(std::nullopt, std::nullopt, ctx_.scoreMode.toStdString());
        ctx_.store->clearSeriesHiScores();
        host->deleteProgressionFiles();
    }
    host->inform(
        this,
        QStringLiteral("Statistics, Hi-Scores, Log, Overall Score and Series have been cleared."));
    accept();
}

} // namespace vellamor::stats::ui
