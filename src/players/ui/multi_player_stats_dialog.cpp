#include "players/ui/multi_player_stats_dialog.h"

#include "players/multi_player.h"
#include "players/players.h"
#include "players/ui/players_window.h"

#include "controls/sort_grid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vellamor::players {

TfrmMultiPlayerStats::TfrmMultiPlayerStats(QWidget* owner, PlayersWindow& window, char timeSeparator)
    : QDialog(owner) {
    setObjectName(QStringLiteral("frmMultiPlayerStats"));
    setWindowTitle(QStringLiteral("Multi-Player Statistics"));
    grid_ = new controls::TSortGrid(this);
    grid_->setObjectName(QStringLiteral("grdMultiPlayer"));
    grid_->setHeaders({QStringLiteral("Player"), QStringLiteral("Played"), QStringLiteral("Won"),
                       QStringLiteral("Score"), QStringLiteral("Time")});
    grid_->setCellsAlignment(QStringLiteral("LRRRR"));
    std::vector<controls::TSortGrid::Row> rows;
    {
        store::Settings cfg(window.folder(), &window.host());
        const MultiPlayerChoice c = readChoice(cfg);
        const int places = trimmed(c.players[2]).empty() ? 2 : 3;
        for (int n = 1; n <= places; ++n) {
            const MultiPlayerTotals t = readTotals(cfg, n);
            rows.push_back({{QString::fromStdString(c.players[static_cast<std::size_t>(n - 1)]),
                             QString::number(t.played), QString::number(t.won), QString::number(t.score),
                             QString::fromStdString(formatTotalTime(t.seconds, timeSeparator))},
                            n});
        }
    }
    grid_->setRows(std::move(rows)); // the places in their order until a header click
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
