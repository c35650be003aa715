/*
 * Checks the arithmetic behind the dashboard charts without drawing anything. For the donut it
 * covers the angles of the slices and the way back from a pointer position to a slice. For the
 * bars it covers their rectangles, the slot under the pointer, the bar active by default and the
 * place of the tooltip. Angles are in radians, and drawing and hit test must agree on the same
 * shares. The expected numbers are worked out from the sizes passed in, so a changed constant in
 * the geometry shows up here.
 */
#include "core/widgets/charts/chart_geometry.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {
constexpr double pi = std::numbers::pi;

// A point on the ring of a 100-wide donut at `clock` o'clock (12 is straight up).
QPointF onRingAt(double clock)
{
    const double angle = clock / 12 * 2 * pi;
    return QPointF(50 + 45 * std::sin(angle), 50 - 45 * std::cos(angle));
}
} // namespace

// Each slice gives up 0.06 at both ends, hence 0.12 less sweep. With 75 and 25 the second starts
// after three quarters of the circle, at 1.5 pi plus 0.06, and sweeps 0.5 pi minus 0.12.
TEST(DonutGeometry, SlicesKeepAGapAndStartAtTheirShare)
{
    const auto whole = DonutGeometry::slices({100}, 1);
    ASSERT_EQ(whole.size(), 1);
    EXPECT_DOUBLE_EQ(whole[0].start, 0.06);
    EXPECT_DOUBLE_EQ(whole[0].sweep, 2 * pi - 0.12);

    const auto split = DonutGeometry::slices({75, 25}, 1);
    ASSERT_EQ(split.size(), 2);
    EXPECT_DOUBLE_EQ(split[1].start, 1.5 * pi + 0.06);
    EXPECT_DOUBLE_EQ(split[1].sweep, 0.5 * pi - 0.12);

    // Half-way through the sweep each slice grows from its own start; a tiny one keeps 0.02.
    const auto growing = DonutGeometry::slices({75, 25}, 0.5);
    EXPECT_DOUBLE_EQ(growing[1].start, 1.5 * pi + 0.06);
    EXPECT_DOUBLE_EQ(growing[0].sweep, 0.75 * pi - 0.12);
    // A share of 0.1 in 100 is about 0.0063 radians, less than the gap, so its sweep would be
    // negative without the lower limit.
    EXPECT_DOUBLE_EQ(DonutGeometry::slices({99.9, 0.1}, 1)[1].sweep, 0.02);
}

// The shares are divided by their sum, so an empty list and a list of zeros need the same early
// way out. The hit test point lies on the ring, so the missing slice is due to the values alone.
TEST(DonutGeometry, NoSharesGiveNoSlicesInsteadOfDividingByZero)
{
    EXPECT_TRUE(DonutGeometry::slices({}, 1).isEmpty());
    EXPECT_TRUE(DonutGeometry::slices({0, 0, 0}, 1).isEmpty());
    EXPECT_EQ(DonutGeometry::sliceAt(onRingAt(3), 100, {0, 0}), std::nullopt);
}

// The 75/25 border lies at nine o'clock, three quarters of the way round. Values need not add up
// to 100: three times 33.3 still puts the borders at four and eight o'clock. The hole point is 20
// from the centre, and the corner point about 66, beyond the radius of 50.
TEST(DonutGeometry, HitTestFindsTheSliceUnderThePointer)
{
    struct Case
    {
        const char *name;
        QPointF position;
        QList<double> values;
        std::optional<int> slice;
    };
    const Case cases[] = {
        {"whole ring, three o'clock", onRingAt(3), {100}, 0},
        {"whole ring, just left of the top", onRingAt(11.99), {100}, 0},
        {"75/25 at three o'clock", onRingAt(3), {75, 25}, 0},
        {"75/25 at six o'clock", onRingAt(6), {75, 25}, 0},
        {"75/25 at ten o'clock", onRingAt(10), {75, 25}, 1},
        {"75/25 at eleven o'clock", onRingAt(11), {75, 25}, 1},
        {"in the hole", QPointF(50, 30), {75, 25}, std::nullopt},
        {"corner outside the circle", QPointF(3, 3), {75, 25}, std::nullopt},
        {"three equal thirds at five o'clock", onRingAt(5), {33.3, 33.3, 33.3}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DonutGeometry::sliceAt(c.position, 100, c.values), c.slice);
    }
}

// The largest value takes 85 percent of the height and the others follow in proportion, so 250 of
// 500 is 42.5. The second slot runs from 100 to 200, and a 52-wide bar centred in it starts at
// 124.
TEST(BarGeometry, BarsScaleToTheLargestValue)
{
    const auto bars = BarGeometry::bars({500, 250, 0}, QSizeF(300, 100), 1);
    ASSERT_EQ(bars.size(), 3);
    EXPECT_DOUBLE_EQ(bars[0].height(), 85);
    EXPECT_DOUBLE_EQ(bars[1].height(), 42.5);
    EXPECT_DOUBLE_EQ(bars[2].height(), 0);
    // 0.52 of a 100-wide slot, centred; standing on the bottom edge.
    EXPECT_DOUBLE_EQ(bars[1].width(), 52);
    EXPECT_DOUBLE_EQ(bars[1].left(), 124);
    EXPECT_DOUBLE_EQ(bars[1].bottom(), 100);

    EXPECT_DOUBLE_EQ(BarGeometry::bars({500, 250}, QSizeF(300, 100), 0.5)[0].height(), 42.5);
    // With no value above 0 there is no largest value to scale by, and a negative one must not
    // give a bar of negative height.
    for (const QRectF &bar : BarGeometry::bars({0, 0, -5}, QSizeF(300, 100), 1))
        EXPECT_DOUBLE_EQ(bar.height(), 0);
}

// Seven bars in 280 make slots of 40, so 79.9 is still in slot 1. Positions off either side stick
// to the nearest bar, while -1 means that there are no bars.
TEST(BarGeometry, PointerPicksTheSlotClampedToTheBars)
{
    EXPECT_EQ(BarGeometry::indexAt(0, 280, 7), 0);
    EXPECT_EQ(BarGeometry::indexAt(79.9, 280, 7), 1);
    EXPECT_EQ(BarGeometry::indexAt(-20, 280, 7), 0);
    EXPECT_EQ(BarGeometry::indexAt(500, 280, 7), 6);
    EXPECT_EQ(BarGeometry::indexAt(10, 280, 0), -1);
}

// Granularity 1 is the week, with weekday 1 for Monday. A label naming today wins, as in the
// rotated week where Wed is at 6. Otherwise the position is weekday minus 1, held to the last bar:
// 7 with two labels gives 1. Other granularities take the last bar, and an empty list gives 0.
TEST(BarGeometry, DefaultBarIsTheLastOrTodaysWeekday)
{
    const QStringList week = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    const QStringList hindiWeek = {"सोम", "मंगल", "बुध", "गुरु", "शुक्र", "शनि", "रवि"};
    const QStringList rotated = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
    const QStringList plain = {"W1", "W2", "W3", "W4", "W5", "W6", "W7"};
    struct Case
    {
        const char *name;
        QStringList labels;
        int granularity;
        int weekday;
        int index;
    };
    const Case cases[] = {
        {"week, Wednesday", week, 1, 3, 2},
        {"week, Hindi labels, Friday", hindiWeek, 1, 5, 4},
        {"week, labels starting on Thursday", rotated, 1, 3, 6},
        {"week without day names", plain, 1, 3, 2},
        {"short week without day names", {"a", "b"}, 1, 7, 1},
        {"day", week, 0, 3, 6},
        {"month", plain, 2, 1, 6},
        {"no labels", {}, 1, 3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BarGeometry::defaultActiveIndex(c.labels, c.granularity, c.weekday), c.index);
    }
}

// A 28 by 14 text gets a 40 by 20 bubble whose bottom is 8 above the bar. Over the bar at 290 it
// would start at 275, so it is moved back to 300 - 40 - 2 = 258. In a 30-wide area the right limit
// would be negative, so the left one has to win.
TEST(BarGeometry, TooltipStaysInsideTheArea)
{
    const QRectF bar(10, 60, 20, 40);
    // Centred over the bar unless that leaves the area: then 2 from the edge.
    EXPECT_DOUBLE_EQ(
        BarGeometry::tooltipBubble(QSizeF(28, 14), QRectF(100, 60, 20, 40), 300).left(), 90);
    EXPECT_DOUBLE_EQ(BarGeometry::tooltipBubble(QSizeF(28, 14), bar, 300).left(), 2);
    EXPECT_DOUBLE_EQ(
        BarGeometry::tooltipBubble(QSizeF(28, 14), QRectF(290, 60, 10, 40), 300).left(), 258);
    const QRectF bubble = BarGeometry::tooltipBubble(QSizeF(28, 14), bar, 300);
    EXPECT_DOUBLE_EQ(bubble.width(), 40);
    EXPECT_DOUBLE_EQ(bubble.height(), 20);
    EXPECT_DOUBLE_EQ(bubble.bottom(), 52);
    // Narrower than the bubble: its left edge stays 2 inside.
    EXPECT_DOUBLE_EQ(BarGeometry::tooltipBubble(QSizeF(28, 14), bar, 30).left(), 2);
}
