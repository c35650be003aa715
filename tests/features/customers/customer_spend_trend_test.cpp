// The customer spend chart's six bars from a monthly spend list and today's date.
#include "features/customers/presentation/widgets/customer_spend_trend.h"

#include <gtest/gtest.h>

using CustomerSpendTrend::chartOf;

TEST(CustomerSpendTrend, SixMonthsEndingThisMonthPaddedOrCut)
{
    const QDate june(2025, 6, 17);
    const auto months = [](const CustomerSpendTrend::Chart &chart) {
        QList<int> shown;
        for (const auto &bar : chart.bars)
            shown.append(bar.month);
        return shown;
    };
    const auto amounts = [](const CustomerSpendTrend::Chart &chart) {
        QList<double> shown;
        for (const auto &bar : chart.bars)
            shown.append(bar.amount);
        return shown;
    };
    // The last amount in the list belongs to the current month. Three amounts in June therefore
    // fill April to June, and January to March are padded with 0.
    EXPECT_EQ(months(chartOf({1, 2, 3}, june)), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(amounts(chartOf({1, 2, 3}, june)), (QList<double>{0, 0, 0, 1, 2, 3}));
    // With eight amounts the two oldest, the nines, are dropped from the front.
    EXPECT_EQ(amounts(chartOf({9, 9, 1, 2, 3, 4, 5, 6}, june)), (QList<double>{1, 2, 3, 4, 5, 6}));
    // An empty list still gives six bars, and in January they reach back across the year's end to
    // August.
    EXPECT_EQ(months(chartOf({}, QDate(2025, 1, 3))), (QList<int>{8, 9, 10, 11, 12, 1}));
    EXPECT_TRUE(chartOf({1, 2, 3}, june).bars.last().isCurrent);
}

TEST(CustomerSpendTrend, ThePeakIsTheFirstLargestAndIsNamedOnlyWithTwoMonthsOfSpend)
{
    const QDate today(2025, 6, 17);
    // The peak is a bar index from 0, oldest first. The lone 40 is the peak at 5 but isn't named,
    // and of the two 50s the earlier, at 1, wins. In the last case the months add up to -2:
    // hasData is false although a peak is still found.
    const struct
    {
        QList<double> spend;
        bool hasData;
        std::optional<int> peak;
        bool showPeak;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0}, false, std::nullopt, false},
        {{0, 0, 0, 0, 0, 40}, true, 5, false},
        {{0, 50, 10, 50, 0, 0}, true, 1, true},
        {{0, 0, 0, 0, -5, 3}, false, 5, false},
    };
    for (const auto &sample : cases) {
        const CustomerSpendTrend::Chart chart = chartOf(sample.spend, today);
        EXPECT_EQ(chart.hasData, sample.hasData);
        EXPECT_EQ(chart.peakIndex, sample.peak);
        EXPECT_EQ(chart.showPeak, sample.showPeak);
    }
    // Heights are shares of the peak: 50 / 50 is 1 and 25 / 50 is 0.5. A negative month is held at
    // 0 and doesn't draw below the axis.
    const CustomerSpendTrend::Chart chart = chartOf({0, 50, 10, 25, -5, 0}, today);
    EXPECT_DOUBLE_EQ(chart.bars.at(1).height, 1);
    EXPECT_DOUBLE_EQ(chart.bars.at(3).height, 0.5);
    EXPECT_DOUBLE_EQ(chart.bars.at(4).height, 0);
}
