#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// How the difference between the bill and the amount received is settled; QML compares with
// `CheckoutAdjustmentKinds.Discount` and so on.
namespace CheckoutAdjustmentKinds {
Q_NAMESPACE
QML_ELEMENT

enum Value { NoAdjustment, RoundOff, Discount, Udhaar, Extra };
Q_ENUM_NS(Value)
} // namespace CheckoutAdjustmentKinds

using CheckoutAdjustmentKind = CheckoutAdjustmentKinds::Value;

// The settled payment of one checkout; all amounts in rupees.
struct CheckoutSettlement
{
    double billTotal = 0;      // the bill, rounded to paise
    double amountReceived = 0; // rounded to paise; the payable amount when the exact bill was paid
    double discountAmount = 0; // shortfall given as a discount
    double roundOffAmount = 0; // payable − bill, between −0.50 and +0.50
    double udhaarAmount = 0;   // shortfall put on the customer's credit account
    double extraAmount = 0;    // change to give back
    double payableAmount = 0;  // what the sale closes at
    CheckoutAdjustmentKind kind = CheckoutAdjustmentKind::NoAdjustment;

    // The payable amount is the bill in whole rupees. A shortfall is credit when a customer is
    // chosen and more than a fifth is unpaid, else a discount; an excess is change.
    static CheckoutSettlement calculate(double billTotal, double amountReceived, bool hasCustomer);

    bool operator==(const CheckoutSettlement &) const = default;
};

// The amount in whole rupees, halves away from zero.
double roundToWholeRupees(double amount);
