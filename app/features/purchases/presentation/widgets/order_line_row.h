#pragma once

#include "features/purchases/domain/entities/purchase_order.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

// One line of an order as the order form and the order details show it, keyed by the product
// (the form has one line per product). Roles: productId, lineId, productName, quantityText
// ("2.50 kg" for goods sold by weight, "12" otherwise), detailText ("12 × ₹235 · GST 5%"),
// totalText, receivedText, pendingText, progress (received over ordered, 0..1), complete (nothing
// pending) and canDecrease (the form's minus step leaves at least 1).
struct OrderLineRow
{
    PurchaseOrderItem item;

    static OrderLineRow of(const PurchaseOrderItem &item) { return {item}; }
    QString key() const { return item.productId + u'/' + item.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const OrderLineRow &) const = default;

    // A quantity with the unit's short label for goods sold by weight or measure.
    static QString quantityText(double quantity, const QString &unit);
};
