#include "stats/ui/won_lost_box.h"

#include "controls/pie_chart.h"
#include "stats/figures.h"
#include "stats/ui/charts.h"
#include "stats/ui/stats_context.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <cmath>

namespace vellamor::stats::ui {

WonLostBox::WonLostBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
    auto* grid = new QGridLayout;
    auto addRow = [&](int row, const QString& text, QLabel*& value, QLabel** pct) {
        grid->addWidget(new QLabel(text), row, 0);
        value = new QLabel;
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setObjectName(text);
        grid->addWidget(value, row, 1);
        if (pct) {
            *pct = new QLabel;
            grid->addWidget(*pct, row, 2);
        }
    };
    addRow(0, QStringLiteral("Won:"), won_, &wonPct_);
    addRow(1, QStringLiteral("Lost:"), lost_, &lostPct_);
    addRow(2, QStringLiteral("Total:"), total_, nullptr);
    grid->setColumnStretch(3, 1);
    pie_ = new controls::C_TPieChart;
    pie_->setColors(colour::kWon, colour::kWonShadow, colour::kLost, colour::kLostShadow);
    pie_->setFixedSize(135, 75);
    picture_ = new QStackedWidget;
    picture_->addWidget(pie_);
    picture_->addWidget(new NoValuesPicture);
    picture_->setFixedSize(135, 75);
    auto* row = new QHBoxLayout(this);
    row->addLayout(grid, 1);
    row->addWidget(picture_);
    setCounts(0, 0);
}

void WonLostBox::setCounts(long long won, long long lost) {
    won_->setText(QString::number(won));
    lost_->setText(QString::number(lost));
    total_->setText(QString::number(won + lost));
    if (won + lost == 0) {
        wonPct_->clear();
        lostPct_->clear();
        picture_->setCurrentIndex(1);
        return;
    }
    const double w = wonPercent(won, lost);
    wonPct_->setText(bracketPercent(w));
    lostPct_->setText(bracketPercent(lostPercent(won, lost)));
    pie_->setValue(static_cast<int>(std::trunc(w)));
    picture_->setCurrentIndex(0);
}

void WonLostBox::setNoValues() {
    for (QLabel* l : {won_, lost_, total_, wonPct_, lostPct_})
        l->clear();
    picture_->setCurrentIndex(1);
}

QString WonLostBox::wonPercentText() const {
    return wonPct_->text();
}
QString WonLostBox::lostPercentText() const {
    return lostPct_->text();
}
bool WonLostBox::showsPie() const {
    return picture_->currentIndex() == 0;
}

NoValuesPicture::NoValuesPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("noValues");
}

void NoValuesPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(1, 1, width() - 3, height() - 13);
    p.setPen(QPen(QColor(160, 160, 160), 1, Qt::DashLine));
    p.setBrush(QColor(235, 235, 235));
    p.drawEllipse(r.translated(0, 10));
    p.drawRect(QRectF(r.left(), r.center().y(), r.width(), 10).adjusted(0, 0, 0, 0));
    p.setPen(QPen(QColor(160, 160, 160), 1));
    p.drawEllipse(r);
    p.setPen(QPen(QColor(130, 130, 130), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.center().x() - 12, r.center().y()),
               QPointF(r.center().x() + 12, r.center().y()));
}

} // namespace vellamor::stats::ui
