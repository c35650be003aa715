/*
 * Pins down the calculations behind a product's figures: stock level and bar fill, rounded number
 * text, shortened revenue and the age of the last sale. Each test passes plain values in and
 * compares what comes back, with no shared state and so no order between tests. The tables lean on
 * the edges, such as thresholds of zero or less, exact halves and amounts past the 64-bit range.
 */
#include "features/products/presentation/product_figures.h"

#include <gtest/gtest.h>

TEST(ProductFigures, StockLevelAndFillFollowTheThreshold)
{
    // The threshold sits at half the bar: 5 of 5 fills 0.5 and 2.5 of 5 fills 0.25. Above it the
    // fill climbs on, 6 of 5 giving about 0.567, and stops at 1. With a threshold of 0 or -2 no
    // stock counts as low, so 3 is already full.
    const struct
    {
        double stock;
        double threshold;
        StockLevel level;
        double fill;
    } cases[] = {
        {0, 5, StockLevel::outOfStock, 0},    {0, 0, StockLevel::outOfStock, 0},
        {-4, 5, StockLevel::outOfStock, 0},   {5, 5, StockLevel::lowStock, 0.5},
        {2.5, 5, StockLevel::lowStock, 0.25}, {6, 5, StockLevel::inStock, 0.5 + 1.0 / 15},
        {20, 5, StockLevel::inStock, 1},      {500, 5, StockLevel::inStock, 1},
        {3, 0, StockLevel::inStock, 1},       {3, -2, StockLevel::inStock, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.stock << " of " << c.threshold);
        EXPECT_EQ(stockLevelOf(c.stock, c.threshold), c.level);
        EXPECT_DOUBLE_EQ(ProductFigures::stockFill(c.stock, c.threshold), c.fill);
    }
    EXPECT_EQ(ProductFigures::stockLevelKey(StockLevel::lowStock), "low_stock_alert");
}

TEST(ProductFigures, NumbersRoundHalvesAwayFromZeroWithoutSeparators)
{
    EXPECT_EQ(ProductFigures::twoDecimals(1234.5), "1234.50");
    EXPECT_EQ(ProductFigures::twoDecimals(123456.789), "123456.79");
    EXPECT_EQ(ProductFigures::twoDecimals(0), "0.00");
    EXPECT_EQ(ProductFigures::wholeNumber(2.5), "3");
    EXPECT_EQ(ProductFigures::wholeNumber(-2.5), "-3");
    // A value that rounds to zero from below must lose its sign; "-0" would be wrong.
    EXPECT_EQ(ProductFigures::wholeNumber(-0.2), "0");
    EXPECT_EQ(ProductFigures::wholeNumber(12000), "12000");
}

TEST(ProductFigures, RevenueTileTurnsToThousandsFromOneThousand)
{
    using C = ProductFigures::CompactAmount;
    EXPECT_EQ(ProductFigures::compactRevenue(999.4), (C{.digits = "999"}));
    // The unit is chosen before rounding: 999.6 is under 1000, so it reads "1000" and not "1"
    // thousand.
    EXPECT_EQ(ProductFigures::compactRevenue(999.6), (C{.digits = "1000"}));
    EXPECT_EQ(ProductFigures::compactRevenue(1500), (C{.digits = "2", .inThousands = true}));
    EXPECT_EQ(ProductFigures::compactRevenue(0), (C{.digits = "0"}));
}

TEST(ProductFigures, LastSaleCountsWholeDays)
{
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0));
    using L = ProductFigures::LastSold;
    EXPECT_EQ(ProductFigures::lastSold(std::nullopt, now), (L{.key = "never_sold"}));
    EXPECT_EQ(ProductFigures::lastSold(now.addSecs(-5 * 60), now), (L{.key = "today"}));
    // A sale stamped an hour ahead of now still counts as today, not as a negative number of days.
    EXPECT_EQ(ProductFigures::lastSold(now.addSecs(3600), now), (L{.key = "today"}));
    EXPECT_EQ(ProductFigures::lastSold(now.addSecs(-30 * 3600), now),
              (L{.key = "yesterday", .days = 1}));
    EXPECT_EQ(ProductFigures::lastSold(now.addSecs(-48 * 3600), now),
              (L{.key = "days_ago", .days = 2}));
}

// A price, stock or threshold beyond 64 bits shows as the nearest 64-bit end, never wrapped.
TEST(ProductFiguresOutOfRange, WholeNumbersStopAtThe64BitEnds)
{
    // Thousands are divided out before the limit applies: 1e19 becomes 1e16, which fits, while
    // 1e308 is still too large. -1e19 is below 1000, so it stays in units.
    const struct
    {
        double value;
        const char *whole;
        const char *compact;
        bool inThousands;
    } cases[] = {
        {1e19, "9223372036854775807", "10000000000000000", true},
        {-1e19, "-9223372036854775808", "-9223372036854775808", false},
        {1e308, "9223372036854775807", "9223372036854775807", true},
        {9.2e18, "9200000000000000000", "9200000000000000", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ProductFigures::wholeNumber(c.value), QString::fromLatin1(c.whole));
        const ProductFigures::CompactAmount compact = ProductFigures::compactRevenue(c.value);
        EXPECT_EQ(compact.digits, QString::fromLatin1(c.compact));
        EXPECT_EQ(compact.inThousands, c.inThousands);
    }
}
