#pragma once

#include "features/pos/domain/entities/delivery_order.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// The text key of a delivery order status ("delivery_status_pending", ...) and its name
// ("pending", "delivered", "cancelled", "returned"), which views map to the status colours.
QString deliveryStatusKey(DeliveryOrderStatus status);
QString deliveryStatusName(DeliveryOrderStatus status);

// One delivery order card, keyed by the order's id. Roles: orderId, orderNumber, status (the
// status name), customerName, customerPhone and customerAddress (empty when absent), initials,
// avatarColor, totalText (whole rupees), itemCount, dueText (the due amount, empty when nothing
// is due or the order is no longer pending), time ("9:05 am"), picked (someone took it on) and open
// (neither delivered nor cancelled).
struct DeliveryOrderRow
{
    DeliveryOrder order;

    QString key() const { return order.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const DeliveryOrderRow &) const = default;
};
