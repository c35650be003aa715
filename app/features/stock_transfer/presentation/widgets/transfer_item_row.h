#pragma once

#include "features/stock_transfer/domain/entities/stock_transfer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// One line of a transfer on the detail screens and the review, keyed by its product. Roles:
// productId, name, sku, quantityText ("2.75 kg", plain decimal form), requestedText, sentText
// and receivedText ("Requested: 2.75", empty when the line has none).
struct TransferItemRow
{
    TransferItem item;

    static TransferItemRow of(const TransferItem &item) { return {item}; }
    QString key() const { return item.productId; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const TransferItemRow &) const = default;
};
