/*
 * Turns a delivery order into the values its card shows, looked up by role number, with status
 * names shared by the card and the text keys.
 */
#include "features/delivery/presentation/widgets/delivery_order_row.h"

#include "core/utils/pos_format_utils.h"

#include <QColor>

QString deliveryStatusName(DeliveryOrderStatus status)
{
    switch (status) {
    case DeliveryOrderStatus::delivered:
        return QStringLiteral("delivered");
    case DeliveryOrderStatus::cancelled:
        return QStringLiteral("cancelled");
    case DeliveryOrderStatus::returned:
        return QStringLiteral("returned");
    // Pending leaves the switch and shares the last return, which also catches a value outside the
    // enum.
    case DeliveryOrderStatus::pending:
        break;
    }
    return QStringLiteral("pending");
}

QString deliveryStatusKey(DeliveryOrderStatus status)
{
    return QStringLiteral("delivery_status_") + deliveryStatusName(status);
}

QList<QByteArray> DeliveryOrderRow::roleNames()
{
    // The position in this list is the role number in roleValue(): "orderId" is 0 and "open" is
    // 13. A role added or moved here needs the same change in the cases there.
    return {"orderId",         "orderNumber", "status",      "customerName", "customerPhone",
            "customerAddress", "initials",    "avatarColor", "totalText",    "itemCount",
            "dueText",         "time",        "picked",      "open"};
}

QVariant DeliveryOrderRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return order.id;
    case 1:
        return order.orderNumber;
    case 2:
        return deliveryStatusName(order.status);
    case 3:
        return order.customerName;
    case 4:
        return order.customerPhone.value_or(QString());
    case 5:
        return order.customerAddress.value_or(QString());
    case 6:
        return order.customerInitials();
    case 7:
        // fromRgba keeps the alpha part of the stored value, which the QColor constructor taking a
        // QRgb would ignore.
        return QColor::fromRgba(order.avatarColorValue);
    case 8:
        return formatPosCurrency(order.total);
    case 9:
        return order.itemCount();
    case 10:
        // Only an order still on its way owes: a cancelled or returned one owes nothing.
        return order.dueAmount > 0 && order.status == DeliveryOrderStatus::pending
                   ? formatPosCurrency(order.dueAmount)
                   : QString();
    case 11:
        return order.formattedTime();
    case 12:
        return order.deliveryBoyId.has_value();
    case 13:
        // The same test counts the pending orders in the page model's subtitle when no counts are
        // loaded, so change both together.
        return order.status != DeliveryOrderStatus::delivered &&
               order.status != DeliveryOrderStatus::cancelled;
    default:
        return {};
    }
}
