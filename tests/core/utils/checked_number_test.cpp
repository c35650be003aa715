// The checked conversions every reader and store narrows figures through: the exact ends of each
// type, numbers that are not finite, and sums that would pass an end.
#include "core/utils/checked_number.h"

#include <QtGlobal>
#include <gtest/gtest.h>

TEST(CheckedNumberOutOfRange, ConversionsTakeExactlyWhatTheTypeHolds)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // The fraction is dropped before the range is tested, so 2147483647.9 still fits an int while
    // 2147483648.0 does not. The lowest int is written as -2147483647 - 1 because the literal
    // 2147483648 is itself too large for an int.
    const struct
    {
        double value;
        std::optional<int> asInt;
        int clampedInt;
    } ints[] = {
        {2147483647.9, 2147483647, 2147483647},
        {2147483648.0, std::nullopt, 2147483647},
        {-2147483648.9, -2147483647 - 1, -2147483647 - 1},
        {-2147483649.0, std::nullopt, -2147483647 - 1},
        {-0.5, 0, 0},
        {1e308, std::nullopt, 2147483647},
        {-infinity, std::nullopt, -2147483647 - 1},
        {nan, std::nullopt, 0},
    };
    for (const auto &c : ints) {
        EXPECT_EQ(CheckedNumber::truncated<int>(c.value), c.asInt) << c.value;
        // clamped() has an answer where truncated() has none: the nearer end for a number out of
        // range or infinite, and 0 for NaN, which has no nearer end.
        EXPECT_EQ(CheckedNumber::clamped<int>(c.value), c.clampedInt) << c.value;
    }

    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    // This is 2^63 - 1024, the largest double below 2^63. The next double is 2^63 itself, already
    // one past the largest qint64, so a bound compared as a double must exclude it.
    EXPECT_EQ(CheckedNumber::truncated<qint64>(9223372036854774784.0), 9223372036854774784);
    EXPECT_EQ(CheckedNumber::truncated<qint64>(9223372036854775808.0), std::nullopt);
    // The lowest qint64 is -2^63, which a double holds exactly, so this end is included.
    EXPECT_EQ(CheckedNumber::truncated<qint64>(-9223372036854775808.0), -largest - 1);
    EXPECT_EQ(CheckedNumber::clamped<qint64>(1e19), largest);
    EXPECT_EQ(CheckedNumber::truncated<quint32>(-1.0), std::nullopt);
    EXPECT_EQ(CheckedNumber::truncated<quint32>(4294967295.0), 4294967295u);

    EXPECT_EQ(CheckedNumber::narrowed<int>(qint64(2147483648)), std::nullopt);
    EXPECT_EQ(CheckedNumber::narrowed<int>(qint64(-7)), -7);
    EXPECT_EQ(CheckedNumber::clamped<int>(largest), 2147483647);
    EXPECT_EQ(CheckedNumber::clamped<int>(-largest), -2147483647 - 1);
    EXPECT_EQ(CheckedNumber::clamped<quint32>(qint64(-1)), 0u);
}

TEST(CheckedNumberOutOfRange, SumsStopAtTheEndTheyWouldPass)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    EXPECT_EQ(CheckedNumber::sum(largest, qint64(1)), largest);
    // The true sum lies four below the lowest qint64, so it is held at that end instead of
    // wrapping round.
    EXPECT_EQ(CheckedNumber::sum(-largest, qint64(-5)), -largest - 1);
    EXPECT_EQ(CheckedNumber::sum(largest, -largest), 0);
    // With int arguments the end is that of int, not of a wider type.
    EXPECT_EQ(CheckedNumber::sum(2147483647, 1), 2147483647);
    EXPECT_EQ(CheckedNumber::sum(40, 2), 42);
}
