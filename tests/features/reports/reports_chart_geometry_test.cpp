// The reports chart's bars and average line.
#include "core/widgets/charts/chart_geometry.h"
#include "features/reports/presentation/widgets/reports_bar_chart.h"

#include <gtest/gtest.h>

namespace {
constexpr double share = ReportsBarChart::peakShare;

TEST(ReportsChartGeometry, BarsScaleToTheTallestAt88PercentOfThePlot)
{
    const auto bars = BarGeometry::bars({0.2, 0.5, 1.0}, QSizeF(300, 100), 1, share);
    ASSERT_EQ(bars.size(), 3);
    EXPECT_NEAR(bars[0].height(), 17.6, 1e-9);
    EXPECT_NEAR(bars[1].height(), 44, 1e-9);
    EXPECT_NEAR(bars[2].height(), 88, 1e-9);
    EXPECT_DOUBLE_EQ(bars[2].bottom(), 100);
    EXPECT_NEAR(BarGeometry::bars({0.5, 1.0}, QSizeF(300, 100), 0.5, share)[1].height(), 44, 1e-9);

    // One point: one bar 0.52 of the width, centred.
    const QRectF single = BarGeometry::bars({0.3}, QSizeF(200, 100), 1, share).first();
    EXPECT_DOUBLE_EQ(single.width(), 104);
    EXPECT_DOUBLE_EQ(single.center().x(), 100);
}

TEST(ReportsChartGeometry, TheAverageLineFollowsTheBarsScale)
{
    EXPECT_NEAR(*BarGeometry::averageLineY({0.5, 1.0}, 100, 1, share), 100 - 0.75 * 88, 1e-9);
    EXPECT_NEAR(*BarGeometry::averageLineY({0.5, 1.0}, 100, 0, share), 100, 1e-9);
    // All values 0: no line and bars of no height, nothing divided by zero.
    EXPECT_EQ(BarGeometry::averageLineY({0, 0, 0}, 100, 1, share), std::nullopt);
    EXPECT_EQ(BarGeometry::averageLineY({}, 100, 1, share), std::nullopt);
    for (const QRectF &bar : BarGeometry::bars({0, 0}, QSizeF(100, 100), 1, share))
        EXPECT_DOUBLE_EQ(bar.height(), 0);
}

TEST(ReportsChartGeometry, APressSelectsTheBarUnderIt)
{
    // Seven points on 280: slots of 40; the right edge is the last point.
    EXPECT_EQ(BarGeometry::indexAt(280, 280, 7), 6);
    EXPECT_EQ(BarGeometry::indexAt(119.9, 280, 7), 2);
    EXPECT_EQ(BarGeometry::indexAt(-1, 280, 7), 0);
    EXPECT_EQ(BarGeometry::indexAt(10, 280, 0), -1);
}
} // namespace
