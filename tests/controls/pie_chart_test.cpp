#include "controls/pie_chart.h"

#include <gtest/gtest.h>

using namespace vellamor::controls;

namespace {
// Colour at a point of the top (size 135 × 75, depth 10: top 0..134 × 0..64).
QColor at(const QImage& img, double x, double y) {
    const qreal r = img.devicePixelRatio();
    return img.pixelColor(static_cast<int>(x * r), static_cast<int>(y * r));
}
} // namespace

TEST(PieChart, SharesOfTheTopAndRim) {
    C_TPieChart pie;
    EXPECT_EQ(pie.Value(), 80);
    EXPECT_EQ(pie.Maximum(), 100);
    EXPECT_EQ(pie.Depth(), 10);
    pie.setValue(-5);
    pie.setMaximum(0);
    EXPECT_EQ(pie.Value(), 80);
    EXPECT_EQ(pie.Maximum(), 100);

    const QColor used(Qt::blue), free(255, 0, 255), usedRim(0, 0, 128), freeRim(128, 0, 128);
    for (qreal ratio : {1.0, 2.0}) {
        pie.setValue(0);
        QImage img = pie.render({135, 75}, ratio);
        EXPECT_EQ(at(img, 30, 20), free);
        EXPECT_EQ(at(img, 100, 20), free);
        EXPECT_EQ(at(img, 67, 70), freeRim);

        pie.setValue(100);
        img = pie.render({135, 75}, ratio);
        EXPECT_EQ(at(img, 30, 20), used);
        EXPECT_EQ(at(img, 67, 50), used);
        EXPECT_EQ(at(img, 67, 70), usedRim);

        // A quarter: the upper left quarter only.
        pie.setValue(25);
        img = pie.render({135, 75}, ratio);
        EXPECT_EQ(at(img, 40, 20), used);
        EXPECT_EQ(at(img, 95, 20), free);
        EXPECT_EQ(at(img, 40, 45), free);

        // 75: everything but the lower left; the rim under the used share is dark used.
        pie.setValue(75);
        img = pie.render({135, 75}, ratio);
        EXPECT_EQ(at(img, 95, 45), used);
        EXPECT_EQ(at(img, 40, 45), free);
        EXPECT_EQ(at(img, 100, 68), usedRim);
        EXPECT_EQ(at(img, 30, 66), freeRim);
        EXPECT_EQ(img.size(), QSize(135, 75) * ratio);
    }
}
