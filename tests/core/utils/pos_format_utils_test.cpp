// Rupee amounts, quantities and unit labels as the sale views write them.
#include "core/utils/pos_format_utils.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(PosMoneyRounding, RoundsToPaiseWithHalvesAwayFromZero)
{
    const struct
    {
        double amount;
        double rounded;
    } cases[] = {
        {0.125, 0.13},   // exactly half a paisa in binary
        {-0.125, -0.13}, // away from zero on the negative side too
        {2.675, 2.68},   // the product 2.675 × 100 rounds to exactly 267.5 in double precision
        {99.995, 100.0}, {17.9982, 18.0},  {1.005, 1.0}, {0, 0},
        {1e308, 1e308},  {-1e308, -1e308}, // too large to hold paise: as they are, never infinite
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(roundPosMoney(c.amount), c.rounded) << c.amount;
}

TEST(PosCurrencyFormat, WritesIndianGroupingWithTheRupeeSign)
{
    const struct
    {
        double amount;
        bool withDecimals;
        const char *text;
    } cases[] = {
        {0, false, "₹0"},
        {0, true, "₹0.00"},
        {123456.7, false, "₹1,23,457"},
        {123456.7, true, "₹1,23,456.70"},
        {1000000, false, "₹10,00,000"},
        {1234.5, false, "₹1,235"}, // a half rupee goes up, not to the even neighbour
        {1234.5, true, "₹1,234.50"},
        {2.5, false, "₹3"},
        {99.995, false, "₹100"},
        {99.995, true, "₹100.00"},
        {-250.5, false, "-₹251"},
        {-0.001, true, "₹0.00"}, // no minus on an amount that rounds to nothing
        {std::numeric_limits<double>::infinity(), false, "—"},
        {-std::numeric_limits<double>::infinity(), true, "—"},
        {std::numeric_limits<double>::quiet_NaN(), true, "—"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatPosCurrency(c.amount, c.withDecimals), QString::fromUtf8(c.text))
            << c.amount << " decimals " << c.withDecimals;
    // Beyond every bound a sale holds, still digits, never "inf".
    EXPECT_TRUE(formatPosCurrency(1e308, true).startsWith(QString::fromUtf8("₹1")));
    EXPECT_FALSE(formatPosCurrency(1e308, true).contains(QStringLiteral("inf")));
    EXPECT_FALSE(formatPosCurrency(-1e308).contains(QStringLiteral("inf")));
}

TEST(PosPriceFormat, AddsTheUnitTextAsGivenForWeighedGoods)
{
    EXPECT_EQ(formatPosPrice(45.5, "KG", true), QString::fromUtf8("₹46/KG"));
    EXPECT_EQ(formatPosPrice(45.5, "KG"), QString::fromUtf8("₹46"));
    EXPECT_EQ(formatPosPrice(1500, "pcs"), QString::fromUtf8("₹1,500"));
}

TEST(PosQuantityFormat, WritesWholeQuantitiesWithoutDecimals)
{
    EXPECT_EQ(formatPosQuantity(2.0), "2");
    EXPECT_EQ(formatPosQuantity(1.25), "1.25");
    EXPECT_EQ(formatPosQuantity(0.3), "0.30");
    EXPECT_EQ(formatPosQuantity(-1), "-1");
    EXPECT_EQ(formatPosQuantity(std::numeric_limits<double>::infinity()), QString::fromUtf8("—"));
    EXPECT_EQ(formatPosQtyWithUnit("KG", 0.5), "0.50 kg");
    EXPECT_EQ(formatPosQtyWithUnit("Pieces", 3), "3 pcs");
}

TEST(PosUnitLabel, MapsKnownSpellingsAndLowersTheRest)
{
    const struct
    {
        const char *unit;
        const char *label;
    } cases[] = {
        {"  kilograms ", "kg"}, {"PCS", "pcs"},       {"Litres", "L"},
        {"ml", "ml"},           {"Metre", "m"},       {"packet", "pack"},
        {"OTHER", "unit"},      {"Bundle", "bundle"}, {"", "pcs"},
        {"   ", "pcs"},         {"g", "g"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatPosUnitLabel(c.unit), c.label) << c.unit;
}

TEST(WeighedUnit, TellsGoodsSoldByWeightOrMeasure)
{
    for (const char *unit : {"kg", "KG", "Litre", "LITER", "l", "ml", "METRE", "meter", "MITRE"})
        EXPECT_TRUE(isWeightedUnit(unit)) << unit;
    for (const char *unit : {"G", "PCS", "KG ", " kg", "", "box"})
        EXPECT_FALSE(isWeightedUnit(unit)) << unit;
}

} // namespace
