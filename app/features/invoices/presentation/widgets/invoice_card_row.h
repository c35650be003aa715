#pragma once

#include "features/invoices/domain/entities/invoice.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// The texts every invoice view shows for a status and a payment method, in the language shown.
namespace InvoiceTexts {
QString statusLabel(InvoicePaymentStatus status);
QString methodLabel(PaymentMethod method);
// "5 Mar, 9:05 pm" on the shop's clock.
QString cardDate(const QDateTime &instant);
} // namespace InvoiceTexts

// One invoice card of the invoices screen, keyed by the invoice's id. Roles: invoiceId,
// invoiceNumber, customerName, initials, avatarColor, status (the status's name), statusLabel,
// metaText ("5 Mar, 9:05 pm • Cash • 3 items"), totalText and dueText ("Due ₹150", empty
// without a due).
struct InvoiceCardRow
{
    Invoice invoice;

    static InvoiceCardRow of(const Invoice &invoice) { return {invoice}; }
    QString key() const { return invoice.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const InvoiceCardRow &) const = default;
};
