#pragma once

#include "core/network/page_meta.h"
#include "core/theme/content_colours.h"
#include "shared/payment_method.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// How far an invoice is paid, as the service says it.
enum class InvoicePaymentStatus { unpaid, pending, partial, paid, completed, failed, refunded };

namespace InvoicePaymentStatuses {
// The service's text read: "returned" and "refunded" are refunded, "cancelled" failed, a name of
// the enumeration in any case itself; anything else paid.
InvoicePaymentStatus fromText(const QString &text);
// The name in upper case, as a list's "status" asks for it: "UNPAID", "PAID", ...
QString wireName(InvoicePaymentStatus status);
// "unpaid", "paid", ...: the views' name of the status.
QString name(InvoicePaymentStatus status);
// Whether a return can still be asked for.
bool canReturn(InvoicePaymentStatus status);
} // namespace InvoicePaymentStatuses

// One sold line of an invoice. Money in rupees.
struct InvoiceItem
{
    QString id;
    QString name;
    QString sku; // empty when none
    double unitPrice = 0;
    QString unit = QStringLiteral("PIECE"); // the unit code as the service sends it
    double quantity = 0;                    // weighed goods have fractions
    double lineTotal = 0;
    std::optional<QString> imageUrl; // an absolute address

    bool isWeighted() const;
    bool hasImage() const;

    bool operator==(const InvoiceItem &) const = default;
};

// A sale of the shop as an invoice. Its id is also the order's id that a return names.
struct Invoice
{
    QString id;
    QString invoiceNumber;
    QString customerId; // empty for a walk-in sale
    QString customerName;
    std::optional<QString> customerPhone;
    std::optional<QString> customerEmail;
    std::optional<QString> customerAddress;
    qint64 avatarColorValue = AppColors::brandIndigo; // ARGB
    QList<InvoiceItem> items;                         // in the service's order
    double subtotal = 0;
    double discountAmount = 0;
    double gst = 0;
    double roundoffAmount = 0; // signed
    double total = 0;
    double amountPaid = 0;
    double dueAmount = 0;
    PaymentMethod paymentMethod = PaymentMethod::Cash;
    InvoicePaymentStatus paymentStatus = InvoicePaymentStatus::paid;
    QDateTime date; // an instant; shown in the shop's time zone
    std::optional<QString> notes;

    // "5 Mar 2025", "9:05 pm" and "5 Mar 2025, 9:05 pm" in the shop's time zone.
    QString formattedDate() const;
    QString formattedTime() const;
    QString formattedDateTime() const;
    bool hasRoundOff() const;
    // Something is owed on an invoice that is neither paid nor completed, nor cancelled or
    // returned.
    bool hasDue() const;
    QString customerInitials() const;

    bool operator==(const Invoice &) const = default;
};

// The shop's invoice figures, as the service counts them.
struct InvoiceSummary
{
    qint64 totalInvoices = 0;
    qint64 paidCount = 0;
    qint64 pendingCount = 0;
    double totalRevenue = 0;
    double outstandingAmount = 0;

    bool operator==(const InvoiceSummary &) const = default;
};

// One page of the invoice list.
using PaginatedInvoices = Paginated<Invoice>;

// What the service says it did for a return; a figure it did not state stays none.
struct InvoiceReturn
{
    std::optional<QString> message;
    std::optional<qint64> restockedItems;
    std::optional<double> creditAdjusted;  // taken off what the customer owes
    std::optional<double> customerBalance; // the customer's signed balance after it
    std::optional<double> refundAmount;    // paid money to hand back

    bool operator==(const InvoiceReturn &) const = default;
};
