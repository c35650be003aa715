/*
 * Checks how dashboard numbers become short texts, using tables of input and expected output. The
 * amount tables run through one helper that takes the formatter as a function pointer, so the
 * three formatters can be compared on similar values. They differ in where they start to shorten
 * and how many decimals they keep. The remaining tests cover percentages, bar ratios, the greeting
 * by hour and values too large for the integer types.
 */
#include "core/utils/dashboard_amounts.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
struct AmountCase
{
    double amount;
    const char *text;
};

// Takes a plain function pointer, so it serves a static formatter with exactly one double
// parameter. The expected text is decoded as UTF-8 because of the rupee sign, and the amount is
// printed on failure to tell which row broke.
void expectTexts(QString (*format)(double), std::initializer_list<AmountCase> cases)
{
    for (const AmountCase &c : cases)
        EXPECT_EQ(format(c.amount), QString::fromUtf8(c.text)) << c.amount;
}
} // namespace

// Below 100,000 the fraction is cut off, not rounded: 999.99 gives 999. From there on up to two
// decimals are kept and trailing zeros dropped, so 12,345,678 is 1.23Cr. The unit is picked before
// rounding, which is why 9,999,999 reads 100L and not 1Cr.
TEST(DashboardAmounts, SalesCardGroupsRupeesBelowALakhAndCompactsAbove)
{
    expectTexts(DashboardAmounts::formatCurrency,
                {{0, "₹0"},
                 {999.99, "₹999"},
                 {1'234, "₹1,234"},
                 {99'999.99, "₹99,999"},
                 {100'000, "₹1L"},
                 {150'000, "₹1.5L"},
                 {1'000'000, "₹10L"},
                 {9'999'999, "₹100L"},
                 {10'000'000, "₹1Cr"},
                 {10'500'000, "₹1.05Cr"},
                 {12'345'678, "₹1.23Cr"},
                 {100'000'000, "₹10Cr"},
                 {std::numeric_limits<double>::quiet_NaN(), "₹0"}});
}

// 99,999 is still below a lakh, so it is divided by a thousand and 99.999 rounds to 100K. The
// sales card format above shows the same range in full digits.
TEST(DashboardAmounts, OverviewValuesUseOneDecimalFromAThousandOn)
{
    expectTexts(DashboardAmounts::formatValue, {{0, "₹0"},
                                                {999, "₹999"},
                                                {999.9, "₹999"},
                                                {1'000, "₹1K"},
                                                {1'500, "₹1.5K"},
                                                {99'999, "₹100K"},
                                                {100'000, "₹1L"},
                                                {250'000, "₹2.5L"},
                                                {10'000'000, "₹1Cr"},
                                                {12'000'000, "₹1.2Cr"}});
}

// There is no lakh or crore step here, so 1,250,000 stays in thousands as 1250K.
TEST(DashboardAmounts, ProductPricesStopAtThousands)
{
    expectTexts(DashboardAmounts::formatPrice, {{0, "₹0"},
                                                {999, "₹999"},
                                                {999.99, "₹999"},
                                                {1'000, "₹1K"},
                                                {2'000, "₹2K"},
                                                {12'340, "₹12.3K"},
                                                {250'000, "₹250K"},
                                                {1'250'000, "₹1250K"}});
}

// One decimal is always shown and it is rounded: 4.56 gives 4.6%. The caller has to show the
// direction by other means, as -3.2 and 3.2 read alike.
TEST(DashboardAmounts, TrendsShowTheSizeOfTheChangeWithoutSign)
{
    const std::pair<double, const char *> cases[] = {
        {0, "0.0%"}, {-3.2, "3.2%"}, {-12.5, "12.5%"}, {4.56, "4.6%"}, {100, "100.0%"}};
    for (const auto &[change, text] : cases)
        EXPECT_EQ(DashboardAmounts::trendText(change), QLatin1String(text)) << change;
}

// Whole percents are cut, so 33.9 is 33. A ratio is held between 0 and 1: 15 of 10 gives 1, -2 of
// 10 gives 0, and a maximum of 0 gives 0 where a division would have no usable result.
TEST(DashboardAmounts, PercentsAndRatios)
{
    EXPECT_EQ(DashboardAmounts::wholePercent(33.9), 33);
    EXPECT_EQ(DashboardAmounts::wholePercent(32.8), 32);
    EXPECT_EQ(DashboardAmounts::wholePercent(100), 100);

    const std::tuple<double, double, double> ratios[] = {{3, 10, 0.3}, {15, 10, 1},     {3, 0, 0},
                                                         {-2, 10, 0},  {250, 500, 0.5}, {0, 0, 0}};
    for (const auto &[value, maximum, ratio] : ratios)
        EXPECT_DOUBLE_EQ(DashboardAmounts::ratio(value, maximum), ratio) << value << "/" << maximum;
}

// The rows sit on both sides of each change: afternoon begins at 12 and evening at 17.
TEST(DashboardAmounts, GreetingFollowsTheHour)
{
    const std::pair<int, const char *> cases[] = {
        {0, "dash_good_morning"},    {11, "dash_good_morning"}, {12, "dash_good_afternoon"},
        {16, "dash_good_afternoon"}, {17, "dash_good_evening"}, {23, "dash_good_evening"}};
    for (const auto &[hour, key] : cases)
        EXPECT_EQ(DashboardAmounts::greetingKey(hour), QLatin1String(key)) << hour;
}

// A percentage or amount beyond what its type holds shows as the type's nearest end, never wrapped;
// one that is not finite counts as 0.
TEST(DashboardAmountsOutOfRange, FiguresStopAtTheirTypesEnds)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // 2147483648 is one more than the largest 32-bit int, so it checks the limit itself and not
    // just a huge value. Infinity gives 0 and not the maximum.
    const std::pair<double, int> percents[] = {{1e308, std::numeric_limits<int>::max()},
                                               {-1e308, std::numeric_limits<int>::min()},
                                               {2147483648.0, std::numeric_limits<int>::max()},
                                               {infinity, 0}};
    for (const auto &[percentage, whole] : percents)
        EXPECT_EQ(DashboardAmounts::wholePercent(percentage), whole) << percentage;

    // The lower end is that of a signed 64-bit integer. Negative amounts stay in full digits
    // however large they are, and only this formatter groups them with commas.
    expectTexts(DashboardAmounts::formatCurrency,
                {{-1e308, "₹-9,223,372,036,854,775,808"}, {-infinity, "₹0"}});
    expectTexts(DashboardAmounts::formatValue, {{-1e308, "₹-9223372036854775808"}});
    expectTexts(DashboardAmounts::formatPrice, {{-1e19, "₹-9223372036854775808"}});
}
