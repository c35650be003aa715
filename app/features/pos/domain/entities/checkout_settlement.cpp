/*
 * Settles a payment against the bill rounded to whole rupees: exact payments are recognised first,
 * then a shortfall becomes credit or discount, and what remains is change.
 */
#include "features/pos/domain/entities/checkout_settlement.h"

#include "core/utils/pos_format_utils.h"

#include <cmath>

namespace {

// Equal to the paisa.
bool nearlyEqual(double a, double b)
{
    // Half a paisa of tolerance absorbs binary floating-point error.
    return std::abs(roundPosMoney(a - b)) < 0.005;
}

constexpr double creditShareThreshold = 0.2;

} // namespace

double roundToWholeRupees(double amount)
{
    return std::round(amount);
}

CheckoutSettlement CheckoutSettlement::calculate(double billTotal, double amountReceived,
                                                 bool hasCustomer)
{
    const double bill = roundPosMoney(billTotal);
    const double received = roundPosMoney(amountReceived);
    const double payable = roundToWholeRupees(bill);
    const double roundOff = roundPosMoney(payable - bill);
    CheckoutSettlement result{.billTotal = bill,
                              .amountReceived = received,
                              .roundOffAmount = roundOff,
                              .payableAmount = payable};
    const bool hasRoundOff = !nearlyEqual(roundOff, 0);

    if (nearlyEqual(received, payable)) {
        result.kind =
            hasRoundOff ? CheckoutAdjustmentKind::RoundOff : CheckoutAdjustmentKind::NoAdjustment;
        return result;
    }
    // Must come before the shortfall: paying 99.60 on a bill of 99.60 (payable 100) would
    // otherwise count as a 0.40 discount.
    if (nearlyEqual(received, bill) && hasRoundOff) {
        result.kind = CheckoutAdjustmentKind::RoundOff;
        result.amountReceived = payable;
        return result;
    }
    const double shortfall = roundPosMoney(payable - received);
    if (shortfall > 0) {
        // Of 100 payable, 70 received leaves a share of 0.3: credit of 30 for a chosen customer,
        // with 100 still payable. 80 received leaves exactly 0.2, which is not above the
        // threshold: a discount of 20, and the sale closes at 80.
        const double share = payable > 0 ? shortfall / payable : 0;
        if (hasCustomer && share > creditShareThreshold) {
            result.kind = CheckoutAdjustmentKind::Udhaar;
            result.udhaarAmount = shortfall;
        } else {
            result.kind = CheckoutAdjustmentKind::Discount;
            result.discountAmount = shortfall;
            result.payableAmount = received;
        }
        return result;
    }
    result.kind = CheckoutAdjustmentKind::Extra;
    // The shortfall is negative here: 150 received for 100 gives 50 in change.
    result.extraAmount = roundPosMoney(-shortfall);
    return result;
}
