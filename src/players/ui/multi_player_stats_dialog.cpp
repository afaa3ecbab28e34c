#include "players/ui/multi_player_stats_dialog.h"

#include "players/multi_player.h"
#include "players/players.h"
#include "players/ui/players_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace vellamor::players {

namespace {
QStandardItem* number(long long v) {
    auto* item = new QStandardItem(QString::number(v));
    item->setData(v, Qt::UserRole);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}
} // namespace

TfrmMultiPlayerStats::TfrmMultiPlayerStats(QWidget* owner, PlayersWindow& window, char timeSeparator)
    : QDialog(owner) {
    setObjectName(QStringLiteral("frmMultiPlayerStats"));
    setWindowTitle(QStringLiteral("Multi-Player Statistics"));
    model_ = new QStandardItemModel(0, 5, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Player"), QStringLiteral("Played"),
                                       QStringLiteral("Won"), QStringLiteral("Score"),
                                       QStringLiteral("Time")});
    {
        store::Settings cfg(window.folder(), &window.host());
        const MultiPlayerChoice c = readChoice(cfg);
        const int places = trimmed(c.players[2]).empty() ? 2 : 3;
        for (int n = 1; n <= places; ++n) {
            const MultiPlayerTotals t = readTotals(cfg, n);
            auto* name = new QStandardItem(
                QString::fromStdString(c.players[static_cast<std::size_t>(n - 1)]));
            name->setData(name->text(), Qt::UserRole);
            auto* time = new QStandardItem(QString::fromStdString(formatTotalTime(t.seconds, timeSeparator)));
            time->setData(t.seconds, Qt::UserRole);
            time->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            model_->appendRow({name, number(t.played), number(t.won), number(t.score), time});
        }
    }
    auto* proxy = new QSortFilterProxyModel(this);
    proxy->setSourceModel(model_);
    proxy->setSortRole(Qt::UserRole);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grdMultiPlayer"));
    grid_->setModel(proxy);
    grid_->setSortingEnabled(true);
    grid_->sortByColumn(-1, Qt::AscendingOrder); // the places in their order until a click
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->resizeColumnsToContents();
    grid_->setMinimumSize(420, 140);
    auto* column = new QVBoxLayout(this);
    column->addWidget(grid_);
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(ok);
    column->addLayout(row);
}

} // namespace vellamor::players
