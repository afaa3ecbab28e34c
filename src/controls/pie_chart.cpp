#include "controls/pie_chart.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

namespace vellamor::controls {

C_TPieChart::C_TPieChart(QWidget* parent) : QWidget(parent) {
    resize(135, 75);
    setMinimumSize(40, 30);
}

void C_TPieChart::setValue(int v) {
    if (v < 0) return;
    value_ = v;
    update();
}

void C_TPieChart::setMaximum(int m) {
    if (m < 1) return;
    maximum_ = m;
    update();
}

void C_TPieChart::setDepth(int d) {
    if (d < 0) return;
    depth_ = d;
    update();
}

void C_TPieChart::setColors(QColor used, QColor usedShadow, QColor free, QColor freeShadow) {
    UsedColor = used;
    UsedShadowColor = usedShadow;
    FreeColor = free;
    FreeShadowColor = freeShadow;
    update();
}

QImage C_TPieChart::render(QSize size, qreal ratio) const {
    QImage img(size * ratio, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    img.fill(palette().color(QPalette::Window));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    const qreal W = size.width() - 1, H = size.height() - 1;
    const qreal D = std::min<qreal>(depth_, H / 2);
    const QRectF top(0, 0, W, H - D);
    const QRectF rim = top.translated(0, D);
    const qreal midY = (H - D) / 2;

    // The share (0..100) decides the picture; the boundary angle follows the
    // value as a fraction of the maximum.
    const double share = 100.0 * value_ / maximum_;
    const int sweep = static_cast<int>(std::trunc(360.0 * value_ / maximum_));
    const double a = (270 - sweep) * std::numbers::pi / 180;
    const qreal bx = W / 2 + std::trunc(std::sin(a) * W / 2);
    const qreal by = midY + std::trunc(std::cos(a) * (H - D) / 2);
    const bool lowerHalf = by > midY;

    // The visible rim: the band between the two ellipses below the middle.
    QPainterPath band;
    band.addEllipse(rim);
    band.addRect(QRectF(0, midY, W, D));
    QPainterPath topPath;
    topPath.addEllipse(top);
    const QPainterPath rimArea = band.subtracted(topPath);

    const QPen line(LineColor, 1);
    p.setPen(line);
    const bool full = share >= 99;
    p.setBrush(full ? UsedShadowColor : FreeShadowColor);
    p.drawEllipse(rim);
    p.setPen(Qt::NoPen);
    p.fillPath(rimArea, full ? UsedShadowColor : FreeShadowColor);
    if (!full && share > 53 && lowerHalf) {
        // Under the used share: from the rightmost point back to the boundary.
        QPainterPath right;
        right.addRect(QRectF(bx, midY, W - bx + 1, D + H));
        p.fillPath(rimArea.intersected(right), UsedShadowColor);
    }

    // The top: the free share, then the used share clockwise from the left.
    p.setPen(line);
    p.setBrush(full ? UsedColor : FreeColor);
    p.drawEllipse(top);
    if (!full && sweep > 0) {
        p.setBrush(UsedColor);
        p.drawPie(top, 180 * 16, -sweep * 16);
    }

    // The rim's edges.
    p.drawLine(QPointF(0, midY), QPointF(0, midY + D));
    p.drawLine(QPointF(W, midY), QPointF(W, midY + D));
    if (!full && lowerHalf && sweep > 0 && sweep < 360)
        p.drawLine(QPointF(bx, by), QPointF(bx, by + D));
    p.setBrush(Qt::NoBrush);
    p.drawArc(rim, 180 * 16, 180 * 16);
    return img;
}

void C_TPieChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(QPoint(0, 0), render(size(), devicePixelRatioF()));
}

} // namespace vellamor::controls
