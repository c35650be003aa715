/*
 * Checks the pure calculations behind a bar chart that marks its highest and lowest bars. A list
 * of values is classified as empty or not, each bar gets a mark, and the extremes yield a scale.
 * That scale is what turns a value into a bar height within a track, and the strip calculation
 * decides how wide the columns are and whether they scroll. The functions are called with plain
 * values and no chart is drawn.
 */
#include "core/widgets/charts/marked_bar_geometry.h"

#include <gtest/gtest.h>

namespace {
using MarkedBarGeometry::Mark;

// One list of values with the answer expected from each of the four functions the loop calls on
// it.
struct MarkCase
{
    const char *name;
    QList<double> values;
    // True for no values or nothing but zeros. The list {-5, 0} is not empty, although its maximum
    // is 0.
    bool empty;
    // One mark for each value, in the same order. Where values tie, the first one takes the mark
    // and the later ones stay at none.
    QList<Mark> marks;
    bool highlight;
    // Not the same as having a lowest mark: {0, 40} marks its first bar as lowest but does not
    // show it, while {10, 30, 30} does both.
    bool lowestShown;
};
} // namespace

TEST(MarkedBarGeometry, MarksPeakAndLowestOnlyWhereTheBarsDiffer)
{
    const MarkCase cases[] = {
        {"no points", {}, true, {}, false, false},
        // Drawn as the empty panel; the first bar is the lowest all the same.
        {"all zeros", {0, 0, 0}, true, {Mark::lowest, Mark::none, Mark::none}, false, false},
        {"one point", {50}, false, {Mark::none}, false, false},
        {"equal points", {30, 30}, false, {Mark::none, Mark::none}, false, false},
        {"negative and zero", {-5, 0}, false, {Mark::lowest, Mark::none}, false, false},
        {"zero then sales", {0, 40}, false, {Mark::lowest, Mark::peak}, true, false},
        {"first of equal peaks",
         {10, 30, 30},
         false,
         {Mark::lowest, Mark::peak, Mark::none},
         true,
         true},
        {"first of equal lows",
         {5, 9, 5},
         false,
         {Mark::lowest, Mark::peak, Mark::none},
         true,
         true},
    };
    for (const MarkCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MarkedBarGeometry::isEmpty(c.values), c.empty);
        EXPECT_EQ(MarkedBarGeometry::marks(c.values), c.marks);
        EXPECT_EQ(MarkedBarGeometry::showsHighlight(c.values), c.highlight);
        EXPECT_EQ(MarkedBarGeometry::showsLowest(c.values), c.lowestShown);
    }
}

TEST(MarkedBarGeometry, ExtremesNeverPutTheScaleAtZero)
{
    using E = MarkedBarGeometry::Extremes;
    // The scale equals the maximum when that is above zero and is 1 otherwise, so dividing a value
    // by it is defined even for no values, all zeros or {-5, 0}.
    EXPECT_EQ(MarkedBarGeometry::extremes({}), (E{.max = 0, .min = 0, .scale = 1}));
    EXPECT_EQ(MarkedBarGeometry::extremes({0, 0}), (E{.max = 0, .min = 0, .scale = 1}));
    EXPECT_EQ(MarkedBarGeometry::extremes({-5, 0}), (E{.max = 0, .min = -5, .scale = 1}));
    EXPECT_EQ(MarkedBarGeometry::extremes({50}), (E{.max = 50, .min = 50, .scale = 50}));
    EXPECT_EQ(MarkedBarGeometry::extremes({10, 30, 20}), (E{.max = 30, .min = 10, .scale = 30}));
}

TEST(MarkedBarGeometry, BarsShareTheTrackAndKeepTwoPixels)
{
    EXPECT_DOUBLE_EQ(MarkedBarGeometry::barHeight(50, 50, 104), 104); // one point: full
    // A height is the value's share of the scale times the track, here 20 / 40 * 104 = 52, held
    // between 2 and the track's 104.
    EXPECT_DOUBLE_EQ(MarkedBarGeometry::barHeight(20, 40, 104), 52);
    EXPECT_DOUBLE_EQ(MarkedBarGeometry::barHeight(0, 40, 104), 2);    // zero still shows
    EXPECT_DOUBLE_EQ(MarkedBarGeometry::barHeight(-5, 1, 104), 2);    // below zero too
    EXPECT_DOUBLE_EQ(MarkedBarGeometry::barHeight(0, 1, 104), 2);     // all zeros
    EXPECT_DOUBLE_EQ(MarkedBarGeometry::barHeight(90, 40, 104), 104); // never above
}

TEST(MarkedBarGeometry, NarrowWindowsScrollLongChartsInAStrip)
{
    using S = MarkedBarGeometry::Strip;
    EXPECT_EQ(MarkedBarGeometry::strip(25, 360, true),
              (S{.width = 800, .columnWidth = 32, .scrolls = true}));
    // At 32 pixels a column, 15 points would need only 480, yet the strip is 550 wide. The next
    // check scrolls 11 points although 11 * 32 = 352 would fit in 360, so the width alone does not
    // decide.
    EXPECT_EQ(MarkedBarGeometry::strip(15, 360, true).width, 550);
    EXPECT_TRUE(MarkedBarGeometry::strip(11, 360, true).scrolls);
    EXPECT_EQ(MarkedBarGeometry::strip(10, 360, true),
              (S{.width = 360, .columnWidth = 36, .scrolls = false}));
    EXPECT_EQ(MarkedBarGeometry::strip(25, 1000, false),
              (S{.width = 1000, .columnWidth = 40, .scrolls = false}));
    // No points gives a column width of 0 instead of a division by the count.
    EXPECT_EQ(MarkedBarGeometry::strip(0, 360, true),
              (S{.width = 360, .columnWidth = 0, .scrolls = false}));
}
