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
    // Quantities keep the grams of weighed goods.
    const std::pair<const char *, const char *> texts[] = {
        {"2.0", "2"},        {"0.25", "0.25"},     {"1", "1"}, {"1.275", "1.275"},
        {"0.3333", "0.333"}, {"1.5 kg", "1.5 kg"}, {"", ""}};
    for (const auto &[quantity, text] : texts)
        EXPECT_EQ(formatQuantity(QLatin1StringView(quantity)), QLatin1StringView(text));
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

TEST(ReceiptTextLayout, TextWrapsAtWholeWordsAndBreaksOnlyWordsLongerThanALine)
{
    EXPECT_EQ(
        wrapWords(QStringLiteral("Goods once sold will not be taken back"), 32),
        (QStringList{QStringLiteral("Goods once sold will not be"), QStringLiteral("taken back")}));
    EXPECT_EQ(wrapWords(QString(40, u'w'), 32), (QStringList{QString(32, u'w'), QString(8, u'w')}));
    EXPECT_EQ(wrapWords(QStringLiteral("Visit www.ashakirana.example"), 16),
              (QStringList{QStringLiteral("Visit"), QStringLiteral("www.ashakirana.e"),
                           QStringLiteral("xample")}));
    EXPECT_TRUE(wrapWords(QString(), 32).isEmpty());
    // A combining vowel sign stays with its consonant.
    const QString hindi = QStringLiteral("किराना");
    EXPECT_EQ(wrapWords(hindi, 3), (QStringList{hindi.left(2), hindi.mid(2, 2), hindi.mid(4)}));
}

TEST(ReceiptTextLayout, ItemNameQuantityAndAmountShareARowOnlyWithABlankBeforeTheAmount)
{
    struct Case
    {
        const char *name;
        const char *quantity;
        const char *amount;
        int width;
        QStringList rows;
    };
    const Case cases[] = {
        {"Salt", " x 1", "Rs. 20.25", 32, {"Salt x 1               Rs. 20.25"}},
        {"Basmati Rice", " x 1 PIECE", "Rs. 276.2", 32, {"Basmati Rice x 1 PIECE Rs. 276.2"}},
        // One more character and the amount would touch the unit: the name moves to a row of its
        // own.
        {"Basmati Rices",
         " x 1 PIECE",
         "Rs. 276.2",
         32,
         {"Basmati Rices", " x 1 PIECE             Rs. 276.2"}},
        {"Premium Aged Basmati Rice Long Grain 5kg",
         " x 2 kg",
         "Rs. 90",
         32,
         {"Premium Aged Basmati Rice Long", "Grain 5kg", " x 2 kg                   Rs. 90"}},
        {"Premium Aged Basmati Rice Long Grain 5kg",
         " x 2 kg",
         "Rs. 90",
         48,
         {"Premium Aged Basmati Rice Long Grain 5kg",
          " x 2 kg                                   Rs. 90"}},
        // Double-width characters on 58 mm paper: sixteen to a line.
        {"Toor Dal", " x 1.27 KG", "Rs. 203.2", 16, {"Toor Dal", " x 1.27 KG", "       Rs. 203.2"}},
        {"Sugar", " x 12 PIECE", "Rs. 1234567.5", 16, {"Sugar", " x 12 PIECE", "   Rs. 1234567.5"}},
    };
    for (const Case &item : cases) {
        QStringList rows;
        for (const Row &row :
             itemRows(QLatin1StringView(item.name), QLatin1StringView(item.quantity),
                      QLatin1StringView(item.amount), item.width)) {
            rows.append(row.joined());
            EXPECT_LE(rows.last().size(), item.width) << item.name;
        }
        EXPECT_EQ(rows, item.rows) << item.name << " at " << item.width;
    }
}

TEST(ReceiptTextLayout, ThreeColumnsAreAlwaysThirtyTwoWide)
{
    EXPECT_EQ(
        formatThreeColumns(QStringLiteral("SKU:"), QStringLiteral("MRP:"), QStringLiteral("MARK:")),
        QStringLiteral("SKU:      | MRP:     | MARK:    "));
    EXPECT_EQ(formatThreeColumns(QString(15, u's'), QString(15, u'm'), QString()).size(), 32);
}
} // namespace
