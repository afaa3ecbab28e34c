// C_TPieChart: a single-value pie with a three-dimensional rim. The used share
// of the circle grows from its leftmost point over the top, the rest is the
// free share; each has a darker rim below. Painted into an off-screen picture
// at the screen's pixel ratio, then copied, so it stays crisp on any screen.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace vellamor::controls {

class C_TPieChart : public QWidget {
    Q_OBJECT
public:
    explicit C_TPieChart(QWidget* parent = nullptr);

    int Value() const { return value_; }
    int Maximum() const { return maximum_; }
    int Depth() const { return depth_; }
    // Negative values are ignored.
    void setValue(int v);
    // Values below 1 are ignored.
    void setMaximum(int m);
    void setDepth(int d);

    QColor UsedColor{Qt::blue}, UsedShadowColor{0, 0, 128};
    QColor FreeColor{255, 0, 255}, FreeShadowColor{128, 0, 128};
    QColor LineColor{Qt::black};
    void setColors(QColor used, QColor usedShadow, QColor free, QColor freeShadow);

    // The picture of the pie at a size and pixel ratio (what paint shows).
    QImage render(QSize size, qreal ratio = 1.0) const;

    QSize sizeHint() const override { return {135, 75}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int value_ = 80, maximum_ = 100, depth_ = 10;
};

} // namespace vellamor::controls
