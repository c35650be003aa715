/*
 * Translates order statuses between the service's words, the enum and the label keys, and works
 * out how much of an order has arrived. The pending quantity of one line is the base: fromOrder
 * sums it over the lines, and progress turns the resulting totals into a fraction. Quantities are
 * doubles throughout, so formatPoQuantity rounds them for display.
 */
#include "features/purchases/domain/entities/purchase_order.h"

#include <algorithm>
#include <cmath>

PurchaseOrderStatus purchaseOrderStatusOf(const QString &word)
{
    const QString lower = word.trimmed().toLower();
    if (lower == u"all")
        return PurchaseOrderStatus::all;
    if (lower == u"received")
        return PurchaseOrderStatus::received;
    // Two words share one value, so reading "pending" and writing it back through
    // purchaseOrderStatusWord gives "ORDERED".
    if (lower == u"ordered" || lower == u"pending")
        return PurchaseOrderStatus::ordered;
    if (lower == u"partial")
        return PurchaseOrderStatus::partial;
    if (lower == u"cancelled")
        return PurchaseOrderStatus::cancelled;
    return PurchaseOrderStatus::unknown;
}

QString purchaseOrderStatusWord(PurchaseOrderStatus status)
{
    switch (status) {
    case PurchaseOrderStatus::received:
        return QStringLiteral("RECEIVED");
    case PurchaseOrderStatus::ordered:
        return QStringLiteral("ORDERED");
    case PurchaseOrderStatus::partial:
        return QStringLiteral("PARTIAL");
    case PurchaseOrderStatus::cancelled:
        return QStringLiteral("CANCELLED");
    case PurchaseOrderStatus::all:
    case PurchaseOrderStatus::unknown:
        break;
    }
    return {};
}

QString purchaseOrderStatusKey(PurchaseOrderStatus status)
{
    switch (status) {
    case PurchaseOrderStatus::all:
        return QStringLiteral("filter_all");
    case PurchaseOrderStatus::received:
        return QStringLiteral("po_status_received");
    case PurchaseOrderStatus::ordered:
        return QStringLiteral("po_status_ordered");
    case PurchaseOrderStatus::partial:
        return QStringLiteral("po_status_partial");
    case PurchaseOrderStatus::cancelled:
        return QStringLiteral("po_status_cancelled");
    case PurchaseOrderStatus::unknown:
        break;
    }
    return QStringLiteral("po_status_unknown");
}

double purchaseOrderItemPendingQty(const PurchaseOrderItem &item)
{
    return std::max(0.0, item.quantity - item.receivedQty);
}

PurchaseOrderFulfillmentStats PurchaseOrderFulfillmentStats::fromOrder(const PurchaseOrder &order)
{
    PurchaseOrderFulfillmentStats stats;
    for (const PurchaseOrderItem &item : order.items) {
        const double pending = purchaseOrderItemPendingQty(item);
        ++stats.itemCount;
        // A line ordered with quantity 0 has nothing pending and counts as fully received.
        if (pending <= 0)
            ++stats.fullyReceivedItems;
        stats.orderedUnits += item.quantity;
        // Ordered 5 and received 7 counts as 5, so the surplus cannot lift the total. The inner
        // max keeps the upper bound from falling below 0, since std::clamp is undefined when its
        // bounds are reversed.
        stats.receivedUnits += std::clamp(item.receivedQty, 0.0, std::max(0.0, item.quantity));
        stats.pendingUnits += pending;
    }
    return stats;
}

double PurchaseOrderFulfillmentStats::progress() const
{
    // Guards the division for an order without lines.
    if (orderedUnits <= 0)
        return 0;
    return std::clamp(receivedUnits / orderedUnits, 0.0, 1.0);
}

QString formatPoQuantity(double value)
{
    // Rounding to thousandths first removes floating-point residue: 1.9996 becomes 2 and prints as
    // "2".
    const double grams = std::round(value * 1000) / 1000;
    // The size limit keeps the cast within the range of qint64.
    if (grams == std::trunc(grams) && std::abs(grams) < 1e15)
        return QString::number(qint64(grams));
    // 2.5 equals its own hundredths and prints "2.50"; 0.125 rounds to 0.13, which differs, so it
    // keeps three decimals.
    const double hundredths = std::round(grams * 100) / 100;
    return QString::number(grams, 'f', hundredths == grams ? 2 : 3);
}
