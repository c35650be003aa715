#pragma once

#include "features/purchases/domain/entities/purchase_order.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

// One order of the order list, keyed by the order's id. Roles: orderId, poNumber,
// supplierName, initials, status ("ordered", "partial", "received", "cancelled", "unknown"),
// statusText, dateText (local date), itemsText ("2 items"), productsText (the first two
// products), progress, percentText, complete, pendingText ("3 units pending", empty when none or
// cancelled), totalText.
struct PurchaseOrderRow
{
    PurchaseOrder order;

    static PurchaseOrderRow of(const PurchaseOrder &order) { return {order}; }
    QString key() const { return order.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const PurchaseOrderRow &) const = default;

    // "ordered", "partial", ... as the views name the status colours.
    static QString statusName(PurchaseOrderStatus status);
};
