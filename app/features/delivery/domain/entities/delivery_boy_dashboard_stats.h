#pragma once

#include "features/pos/domain/entities/delivery_order.h"

#include <QList>
#include <QString>

// What a member of the delivery staff sees of a shop's delivery orders: those waiting for
// pick-up, the member's in progress and the member's delivered ones, each newest first.
struct DeliveryBoyDashboardStats
{
    int pendingPickupCount = 0;
    int activeCount = 0;
    int completedCount = 0;
    double completedValue = 0;
    QList<DeliveryOrder> pendingPickupOrders; // pending and picked by nobody
    QList<DeliveryOrder> activeOrders; // picked by the member, neither delivered nor cancelled
    QList<DeliveryOrder> recentCompletedOrders; // the newest 3 the member delivered

    static constexpr int recentCount = 3;

    static DeliveryBoyDashboardStats of(const QList<DeliveryOrder> &shopOrders,
                                        const QString &userId);

    bool operator==(const DeliveryBoyDashboardStats &) const = default;
};
