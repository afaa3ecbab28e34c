#include "stats/ui/clear_log_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace vellamor::stats::ui {

ClearLogDialog::ClearLogDialog(StatsContext& ctx, QWidget* parent) : QDialog(parent), ctx_(ctx) {
    setWindowTitle(QStringLiteral("Clear Log statistics"));
    setObjectName("ClearLogDialog");
    count_ = ctx_.store ? ctx_.store->logRecordCount() : 0;
    auto* top = new QVBoxLayout(this);
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("The Log contains")));
    auto* n = new QLabel(QString::number(count_));
    n->setObjectName("count");
    line->addWidget(n);
    line->addWidget(new QLabel(QStringLiteral("record(s).")));
    line->addStretch(1);
    top->addLayout(line);
    auto* keepRow = new QHBoxLayout;
    auto* kl = new QLabel(QStringLiteral("&Records to keep in Log:"));
    keep_ = new QSpinBox;
    keep_->setRange(0, static_cast<int>(std::min<long long>(count_, 2'000'000'000)));
    kl->setBuddy(keep_);
    keepRow->addWidget(kl);
    keepRow->addWidget(keep_);
    keepRow->addStretch(1);
    top->addLayout(keepRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    auto* all =
        buttons->addButton(QStringLiteral("Clear all &Log..."), QDialogButtonBox::ActionRole);
    connect(all, &QPushButton::clicked, this, [this] { clearAll(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { keepLast(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(keep_, &QSpinBox::valueChanged, this, [this] { ok_->setEnabled(okEnabled()); });
    top->addWidget(buttons);
    setKeep(std::min<long long>(count_, 5000));
    ok_->setEnabled(okEnabled());
}

void ClearLogDialog::setKeep(long long n) {
    keep_->setValue(static_cast<int>(n));
}

bool ClearLogDialog::okEnabled() const {
    return keep_->value() > 0 && keep_->value() < count_;
}

void ClearLogDialog::keepLast() {
    if (!okEnabled() || !ctx_.store) return;
    bool ok;
    {
        WaitCursor wait;
        ok = ctx_.store->keepLastRecords(keep_->value(), ctx_.player.toStdString());
    }
    if (ok && ctx_.host)
        ctx_.host->inform(this, QStringLiteral("Log Statistics have been cleared."));
    accept();
}

void ClearLogDialog::clearAll() {
    if (!ctx_.host ||
        !ctx_.host->askYesNo(
            this, QStringLiteral("Are you sure you want to clear all the Log statistics?"), false))
        return;
    if (ctx_.store && ctx_.store->clearLog(ctx_.player.toStdString()))
        ctx_.host->inform(this, QStringLiteral("Log Statistics have been cleared."));
    accept();
}

} // namespace vellamor::stats::ui
