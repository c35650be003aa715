#pragma once

#include "features/invoices/domain/entities/invoice.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// One line of the invoice detail, keyed by its place on the invoice (a product may be listed
// twice). Roles: name, metaText ("SKU-1 · ₹40/kg"), quantityText ("0.50 kg"), totalText
// ("₹20.00"), weighted and imageUrl (empty without an image).
struct InvoiceItemRow
{
    InvoiceItem item;
    int position = 0;

    QString key() const { return QString::number(position); }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const InvoiceItemRow &) const = default;
};
