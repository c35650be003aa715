#include "core/services/printer/receipt_text_layout.h"

#include <gtest/gtest.h>

namespace {
using namespace ReceiptTextLayout;

TEST(ReceiptTextLayout, AmountsPrintWithoutNeedlessDecimals)
{
    const std::pair<std::optional<double>, const char *> numbers[] = {
        {25.0, "25"},   {12.5, "12.5"}, {0.25, "0.25"}, {3.456, "3.46"},
        {-0.4, "-0.4"}, {-20, "-20"},   {1.999, "2"},   {std::nullopt, "0"},
    };
    for (const auto &[value, text] : numbers)
        EXPECT_EQ(formatAmount(value), QLatin1StringView(text));
    const std::pair<const char *, const char *> texts[] = {
        {"2.0", "2"}, {"0.25", "0.25"}, {"1", "1"}, {"1.5 kg", "1.5 kg"}, {"", ""}};
    for (const auto &[quantity, text] : texts)
        EXPECT_EQ(formatAmount(QLatin1StringView(quantity)), QLatin1StringView(text));
}

TEST(ReceiptTextLayout, RowCutsTheLeftTextToKeepTheRightOne)
{
    EXPECT_EQ(formatRow(QStringLiteral("Date"), QStringLiteral("3 Apr 2026"), 32).joined(),
              QStringLiteral("Date                  3 Apr 2026"));
    EXPECT_EQ(formatRow(QString(30, u'a'), QStringLiteral("Rs. 9"), 32).joined(),
              QString(26, u'a') + QStringLiteral(" Rs. 9"));
    EXPECT_EQ(formatRow(QStringLiteral("Customer"), QString(32, u'n'), 32).joined(),
              QString(32, u'n'));
    EXPECT_EQ(formatRow(QStringLiteral("Customer"), QString(40, u'n'), 32).joined(),
              QString(40, u'n'));
}

TEST(ReceiptTextLayout, CentredTextWrapsAtWholeWords)
{
    EXPECT_EQ(
        wrapCentered(QStringLiteral("Goods once sold will not be taken back"), 32),
        (QStringList{QStringLiteral("Goods once sold will not be"), QStringLiteral("taken back")}));
    // A word longer than the line is kept whole, after an empty first line.
    EXPECT_EQ(wrapCentered(QString(40, u'w'), 32), (QStringList{QString(), QString(40, u'w')}));
}

TEST(ReceiptTextLayout, ThreeColumnsAreAlwaysThirtyTwoWide)
{
    EXPECT_EQ(
        formatThreeColumns(QStringLiteral("SKU:"), QStringLiteral("MRP:"), QStringLiteral("MARK:")),
        QStringLiteral("SKU:      | MRP:     | MARK:    "));
    EXPECT_EQ(formatThreeColumns(QString(15, u's'), QString(15, u'm'), QString()).size(), 32);
}
} // namespace
