#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

struct Invoice;

// One amount of the invoice's payment, keyed by what it is. Roles: label ("Subtotal"), value
// ("₹120.00"), tone ("", "gst", "discount", "total", "paid", "due") and emphasised.
struct InvoicePaymentRow
{
    QString labelKey;
    QString value;
    QString tone;
    bool emphasised = false;

    QString key() const { return labelKey; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const InvoicePaymentRow &) const = default;

    // The invoice's amounts in order: subtotal, GST, discount and round-off where there are
    // any, the payable total, what was paid and what is still owed.
    static QList<InvoicePaymentRow> forInvoice(const Invoice &invoice);
};
