// The settlement rule: which kind the difference between bill and amount received is, and the
// amounts the order carries.
#include "features/pos/domain/entities/checkout_settlement.h"

#include <gtest/gtest.h>

namespace {

using Kind = CheckoutAdjustmentKind;

// The bill is first rounded to a whole rupee: 100.40 becomes 100 and 100.50 becomes 101. Money
// above that is Extra. A shortfall is a Discount when no customer is given, whatever its size.
// With a customer it is a Discount up to a fifth of the bill (80 of 100) and Udhaar beyond it (79
// of 100).
TEST(CheckoutSettlement, SettlesEachKindOfDifference)
{
    // Amounts a row leaves out take the defaults of CheckoutSettlement and are still compared, so
    // a row also checks that nothing landed in the other kinds.
    const struct
    {
        const char *name;
        double bill;
        // The amount as handed over. The settlement may carry another: 100.40 on a bill of 100.40
        // is recorded as 100, 100.50 as 101, and 100.004 as 100.
        double received;
        // Decides where a large shortfall goes: nothing paid on 100 is a Discount of 100 without a
        // customer and Udhaar of 100 with one.
        bool customer;
        // Two sums hold in these rows and should hold in a new one. Bill plus round-off minus
        // discount is the payable amount; payable minus udhaar plus extra is the amount received.
        // For 150 on a bill of 100.40: 100.40 - 0.40 = 100, and 100 + 50 = 150.
        CheckoutSettlement expected;
    } cases[] = {
        {"default cash on 100.40",
         100.40,
         100,
         false,
         {.billTotal = 100.40,
          .amountReceived = 100,
          .roundOffAmount = -0.40,
          .payableAmount = 100,
          .kind = Kind::RoundOff}},
        {"exact bill in paise",
         100.40,
         100.40,
         false,
         {.billTotal = 100.40,
          .amountReceived = 100,
          .roundOffAmount = -0.40,
          .payableAmount = 100,
          .kind = Kind::RoundOff}},
        {"whole-rupee bill paid",
         100,
         100,
         false,
         {.billTotal = 100,
          .amountReceived = 100,
          .payableAmount = 100,
          .kind = Kind::NoAdjustment}},
        {"half rupee rounds up",
         100.50,
         101,
         false,
         {.billTotal = 100.50,
          .amountReceived = 101,
          .roundOffAmount = 0.50,
          .payableAmount = 101,
          .kind = Kind::RoundOff}},
        {"exact bill on a half rupee",
         100.50,
         100.50,
         true,
         {.billTotal = 100.50,
          .amountReceived = 101,
          .roundOffAmount = 0.50,
          .payableAmount = 101,
          .kind = Kind::RoundOff}},
        {"small shortfall with customer",
         100,
         85,
         true,
         {.billTotal = 100,
          .amountReceived = 85,
          .discountAmount = 15,
          .payableAmount = 85,
          .kind = Kind::Discount}},
        {"exactly a fifth short",
         100,
         80,
         true,
         {.billTotal = 100,
          .amountReceived = 80,
          .discountAmount = 20,
          .payableAmount = 80,
          .kind = Kind::Discount}},
        {"more than a fifth short",
         100,
         79,
         true,
         {.billTotal = 100,
          .amountReceived = 79,
          .udhaarAmount = 21,
          .payableAmount = 100,
          .kind = Kind::Udhaar}},
        {"large shortfall, no customer",
         100,
         10,
         false,
         {.billTotal = 100,
          .amountReceived = 10,
          .discountAmount = 90,
          .payableAmount = 10,
          .kind = Kind::Discount}},
        {"nothing paid, no customer",
         100,
         0,
         false,
         {.billTotal = 100, .discountAmount = 100, .payableAmount = 0, .kind = Kind::Discount}},
        {"nothing paid, customer",
         100,
         0,
         true,
         {.billTotal = 100, .udhaarAmount = 100, .payableAmount = 100, .kind = Kind::Udhaar}},
        {"change to give",
         100.40,
         150,
         false,
         {.billTotal = 100.40,
          .amountReceived = 150,
          .roundOffAmount = -0.40,
          .extraAmount = 50,
          .payableAmount = 100,
          .kind = Kind::Extra}},
        {"within a paisa of payable",
         100,
         100.004,
         false,
         {.billTotal = 100,
          .amountReceived = 100,
          .payableAmount = 100,
          .kind = Kind::NoAdjustment}},
        {"free bill", 0, 0, true, {.kind = Kind::NoAdjustment}},
        {"paid for a free bill",
         0,
         20,
         false,
         {.amountReceived = 20, .extraAmount = 20, .kind = Kind::Extra}},
    };
    for (const auto &c : cases) {
        const CheckoutSettlement got =
            CheckoutSettlement::calculate(c.bill, c.received, c.customer);
        EXPECT_EQ(got.kind, c.expected.kind) << c.name;
        EXPECT_DOUBLE_EQ(got.billTotal, c.expected.billTotal) << c.name;
        EXPECT_DOUBLE_EQ(got.amountReceived, c.expected.amountReceived) << c.name;
        EXPECT_DOUBLE_EQ(got.discountAmount, c.expected.discountAmount) << c.name;
        // Compared with a tolerance because 100 - 100.40 in binary misses -0.40 by more than the
        // few units in the last place that EXPECT_DOUBLE_EQ allows.
        EXPECT_NEAR(got.roundOffAmount, c.expected.roundOffAmount, 1e-9) << c.name;
        EXPECT_DOUBLE_EQ(got.udhaarAmount, c.expected.udhaarAmount) << c.name;
        EXPECT_DOUBLE_EQ(got.extraAmount, c.expected.extraAmount) << c.name;
        EXPECT_DOUBLE_EQ(got.payableAmount, c.expected.payableAmount) << c.name;
    }
}

} // namespace
