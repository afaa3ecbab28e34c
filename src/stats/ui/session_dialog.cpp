#include "stats/ui/session_dialog.h"

#include "stats/ui/won_lost_box.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace vellamor::stats::ui {

SessionDialog::SessionDialog(StatsContext& ctx, QWidget* parent, int gameId, const QString& player)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Session"));
    auto* top = new QVBoxLayout(this);
    box_ = new WonLostBox(ctx.gameName(gameId) + QStringLiteral(" "));
    const RunCounters run = ctx.runOf(gameId, player);
    box_->setCounts(run.won, run.lost);
    top->addWidget(box_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    top->addWidget(buttons);
}

} // namespace vellamor::stats::ui
