#include "stats/ui/clear_statistics_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vellamor::stats::ui {

ClearStatisticsDialog::ClearStatisticsDialog(StatsContext& ctx, QWidget* parent, Kind kind)
    : QDialog(parent), ctx_(ctx), kind_(kind) {
    setWindowTitle(QStringLiteral("Clear statistics"));
    setObjectName("ClearStatisticsDialog");
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    player_ = new QComboBox;
    player_->addItem(QStringLiteral("[All players]"));
    player_->addItems(ctx_.players.isEmpty() ? QStringList{ctx_.player} : ctx_.players);
    player_->setCurrentIndex(player_->findText(ctx_.player) >= 0 ? player_->findText(ctx_.player)
                                                                 : 0);
    game_ = new QComboBox;
    game_->addItem(QStringLiteral("[All games]"), -1);
    for (const GameEntry* g : ctx_.sortedGames())
        game_->addItem(g->name, g->id);
    const int gi = game_->findData(ctx_.gameId);
    game_->setCurrentIndex(gi >= 0 ? gi : 0);
    form->addRow(QStringLiteral("For player:"), player_);
    form->addRow(QStringLiteral("For game:"), game_);
    top->addLayout(form);
    top->addWidget(
        new QLabel(QStringLiteral("Select (All players) and (All games) to delete all")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (clearChosen()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);
}

bool ClearStatisticsDialog::clearChosen() {
    const bool allPlayers = player_->currentIndex() == 0, allGames = game_->currentIndex() == 0;
    const QString question = kind_ == Statistics
                                 ? QStringLiteral("Are you sure you want to clear the statistics")
                                 : QStringLiteral("Are you sure you want to clear the Hi-Scores?");
    const QString text = question + " " + QStringLiteral("for player:") + " " +
                         player_->currentText() + "\n" + QStringLiteral("for game:") + " " +
                         game_->currentText() + "?";
    if (!ctx_.host || !ctx_.host->askYesNo(this, text, true)) return false;
    const std::optional<std::string> player =
        allPlayers ? std::nullopt
                   : std::optional<std::string>(player_->currentText().toStdString());
    const std::optional<int> game =
        allGames ? std::nullopt : std::optional<int>(game_->currentData().toInt());
    if (ctx_.store) {
        WaitCursor wait;
        ctx_.store->ensureFiles(ctx_.player.toStdString());
        if (kind_ == Statistics)
            ctx_.store->clear(player, game);
        else
            ctx_.store->clearHiScores(player, game, ctx_.scoreMode.toStdString());
    }
    if (allGames || allPlayers || game == ctx_.gameId) {
        ctx_.run = {};
        ctx_.host->resetRunCounters();
    }
    ctx_.host->inform(this, kind_ == Statistics ? QStringLiteral("Statistics have been cleared.")
                                                : QStringLiteral("Hi-Scores have been cleared."));
    return true;
}

} // namespace vellamor::stats::ui
