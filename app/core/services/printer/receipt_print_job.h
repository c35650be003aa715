#pragma once

#include "core/services/printer/receipt_layout.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// One printed line of a receipt.
struct ReceiptLineItem
{
    QString name;
    QString quantity;     // as text ("2.0", "0.25", or an invoice's formatted quantity)
    QString unit;         // may be empty
    double lineTotal = 0; // rupees

    bool operator==(const ReceiptLineItem &) const = default;
};

// One receipt to print. Amounts are rupees; fields a caller does not know stay none.
struct ReceiptPrintJob
{
    bool isTest = false; // no items, totals, payment or customer rows
    std::optional<QString> receiptNumber;
    QList<ReceiptLineItem> items;   // in print order
    std::optional<double> total;    // none: the sum of the lines is printed as the total
    std::optional<double> subtotal; // none: the total
    std::optional<double> tax;      // printed only when the layout asks for it
    std::optional<double> roundOff;
    std::optional<double> discount;
    int copies = 1;
    std::optional<ReceiptLayout> layout; // none: the plain layout
    std::optional<QString> customerName;
    std::optional<QString> paymentMethod; // printed upper-cased
    std::optional<QString> cashierName;   // the signed-in user who made the sale
    std::optional<double> amountPaid;     // handed over at the counter
    std::optional<double> change;         // given back
    std::optional<double> amountOwed;     // left on the customer's credit account
    // When the sale was booked, printed on the shop's clock; none prints the time of printing
    // (a reprint prints the sale's own time).
    std::optional<QDateTime> orderTime;

    // The test receipt of the given layout, one copy.
    static ReceiptPrintJob test(const std::optional<ReceiptLayout> &layout);

    bool operator==(const ReceiptPrintJob &) const = default;
};
