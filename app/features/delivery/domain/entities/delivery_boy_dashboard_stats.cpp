/*
 * Splits a shop's delivery orders into three groups for one staff member in a single pass, orders
 * each group newest first, then derives the counts, lists and delivered value from them.
 */
#include "features/delivery/domain/entities/delivery_boy_dashboard_stats.h"

#include <algorithm>

namespace {

void newestFirst(QList<DeliveryOrder> &orders)
{
    // Orders with the same createdAt keep the order they had in the shop's list.
    std::stable_sort(
        orders.begin(), orders.end(),
        [](const DeliveryOrder &a, const DeliveryOrder &b) { return a.createdAt > b.createdAt; });
}

} // namespace

DeliveryBoyDashboardStats DeliveryBoyDashboardStats::of(const QList<DeliveryOrder> &shopOrders,
                                                        const QString &userId)
{
    QList<DeliveryOrder> pickup;
    QList<DeliveryOrder> active;
    QList<DeliveryOrder> completed;
    for (const DeliveryOrder &order : shopOrders) {
        if (order.status == DeliveryOrderStatus::pending && !order.deliveryBoyId)
            pickup.append(order);
        if (order.isPickedBy(userId) && order.status != DeliveryOrderStatus::delivered &&
            order.status != DeliveryOrderStatus::cancelled)
            active.append(order);
        if (order.isDeliveredBy(userId))
            completed.append(order);
    }
    newestFirst(pickup);
    newestFirst(active);
    newestFirst(completed);
    // The list of delivered orders is cut but the count and value are not: with 5 delivered,
    // completedCount is 5, completedValue sums all 5 and the list holds 3. The counts are read
    // before the lists are moved from, as initializers run in written order.
    DeliveryBoyDashboardStats stats{
        .pendingPickupCount = static_cast<int>(pickup.size()),
        .activeCount = static_cast<int>(active.size()),
        .completedCount = static_cast<int>(completed.size()),
        .pendingPickupOrders = std::move(pickup),
        .activeOrders = std::move(active),
        .recentCompletedOrders =
            completed.first(std::min<qsizetype>(recentCount, completed.size())),
    };
    for (const DeliveryOrder &order : completed)
        stats.completedValue += order.total;
    return stats;
}
