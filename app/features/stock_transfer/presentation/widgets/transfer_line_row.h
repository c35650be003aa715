#pragma once

#include "features/stock_transfer/domain/entities/stock_transfer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// One line of the new-transfer form, keyed by its product. Roles: productId, name, sku,
// quantityText (plain decimal form, for a weighed line's field), countText (a counted line's
// whole number), unit, countable, canDecrease (a counted line above 1).
struct TransferLineRow
{
    TransferItem item;

    static TransferLineRow of(const TransferItem &item) { return {item}; }
    QString key() const { return item.productId; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const TransferLineRow &) const = default;
};
