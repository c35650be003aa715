/*
 * Turns orders, shops and products into the values their cards show, and an order into the view of
 * its detail page. Each row type pairs roleNames with roleValue by position: the place of a name
 * in the list is the number that roleValue answers to, so both must change together. The order
 * card and the detail view draw their shared texts from the same function, which keeps their
 * wording alike.
 */
#include "features/customer_portal/presentation/widgets/customer_portal_rows.h"

#include "core/utils/pos_format_utils.h"

#include <QColor>
#include <cmath>

using namespace Qt::StringLiterals;

QString customerOrderStatusName(CustomerOrderStatus status)
{
    // Without a default, a compiler can warn when a new status has no case. Pending, and a value
    // outside the enum, reach the return below the switch.
    switch (status) {
    case CustomerOrderStatus::confirmed:
        return u"confirmed"_s;
    case CustomerOrderStatus::outForDelivery:
        return u"outForDelivery"_s;
    case CustomerOrderStatus::delivered:
        return u"delivered"_s;
    case CustomerOrderStatus::cancelled:
        return u"cancelled"_s;
    case CustomerOrderStatus::pending:
        break;
    }
    return u"pending"_s;
}

QString customerOrderStatusKey(CustomerOrderStatus status)
{
    // The one status whose key is not its name with a prefix: the name has capitals, the key
    // underscores. Delivered, for example, gives "portal_status_delivered".
    return status == CustomerOrderStatus::outForDelivery
               ? u"portal_status_out_for_delivery"_s
               : u"portal_status_"_s + customerOrderStatusName(status);
}

QString customerOrderPaymentKey(PaymentMethod method)
{
    return u"portal_paid_"_s + PaymentMethods::name(method);
}

namespace CustomerOrderRoles {

// A unit price in whole rupees, with its paise when it has some: never shown rounded.
QString unitPriceText(double price)
{
    // The limit is half a paisa, so tiny floating-point errors do not bring out the paise: 120
    // differs from its rounded value by 0 and 119.999 by 0.001, both shown whole, while 138.10
    // differs by 0.10 and keeps its paise.
    return formatPosCurrency(price, std::abs(price - std::round(price)) >= 0.005);
}

// Numbered from 0 in the order of CustomerOrderRow::roleNames; a role inserted in one place only
// would shift the values of those after it.
enum OrderRole {
    orderId,
    orderNumber,
    shopName,
    shopAddress,
    shopColor,
    statusName,
    statusKey,
    firstItem,
    moreItems,
    dateText,
    paymentKey,
    totalText
};

QVariant orderRoleValue(const CustomerOrder &order, int role)
{
    switch (role) {
    case orderId:
        return order.id;
    case orderNumber:
        return order.orderNumber;
    case shopName:
        return order.shopName;
    case shopAddress:
        return order.shopAddress;
    case shopColor:
        return QColor::fromRgba(order.shopColorValue);
    case statusName:
        return customerOrderStatusName(order.status);
    case statusKey:
        return customerOrderStatusKey(order.status);
    case firstItem:
        // QList::first must not be called on an empty list, hence the check.
        return order.items.isEmpty() ? QString() : order.items.first().name;
    case moreItems:
        // The first item has its own role, so 3 items give 2; without items the difference is -1,
        // which is raised to 0.
        return std::max<int>(0, static_cast<int>(order.items.size()) - 1);
    case dateText:
        return order.formattedDate();
    case paymentKey:
        return customerOrderPaymentKey(order.paymentMethod);
    case totalText:
        return formatPosCurrency(order.total, true);
    default:
        return {};
    }
}

} // namespace CustomerOrderRoles

QList<QByteArray> CustomerOrderRow::roleNames()
{
    return {"orderId",   "orderNumber", "shopName",  "shopAddress", "shopColor",  "statusName",
            "statusKey", "firstItem",   "moreItems", "dateText",    "paymentKey", "totalText"};
}

QVariant CustomerOrderRow::roleValue(int role) const
{
    return CustomerOrderRoles::orderRoleValue(order, role);
}

CustomerOrderDetailView customerOrderDetail(const CustomerOrder &order)
{
    using namespace CustomerOrderRoles;
    // In the initialiser below, a name after a dot is the view's member, while the same name
    // passed to this lambda is the role from CustomerOrderRoles.
    const auto text = [&order](int role) { return orderRoleValue(order, role).toString(); };
    // Designated initialisers must follow the order in which the struct declares its members. The
    // three item lists start empty and are filled by the loop.
    CustomerOrderDetailView detail{.orderId = order.id,
                                   .orderNumber = order.orderNumber,
                                   .shopName = order.shopName,
                                   .shopAddress = order.shopAddress,
                                   .shopColor = QColor::fromRgba(order.shopColorValue),
                                   .statusName = text(statusName),
                                   .statusKey = text(statusKey),
                                   .dateText = text(dateText),
                                   .paymentKey = text(paymentKey),
                                   .totalText = text(totalText),
                                   .subtotalText = formatPosCurrency(order.subtotal, true),
                                   .gstText = formatPosCurrency(order.gst, true),
                                   .deliveryAddress = order.deliveryAddress};
    // Each pass appends once to all three lists, which keeps an item at the same index in each;
    // skipping one append would shift the later items against each other.
    for (const CustomerOrderItem &item : order.items) {
        detail.itemNames.append(item.name);
        detail.itemQuantityTexts.append(formatPosQuantity(item.quantity) + u' ' + item.unit +
                                        u" × "_s + unitPriceText(item.unitPrice));
        detail.itemLineTotalTexts.append(formatPosCurrency(item.lineTotal, true));
    }
    return detail;
}

QList<QByteArray> CustomerShopRow::roleNames()
{
    return {"shopId", "name",         "address",      "category", "shopColor",
            "isOpen", "distanceText", "hasPurchased", "spentText"};
}

QVariant CustomerShopRow::roleValue(int role) const
{
    // The numbers are positions in the list above: 0 is shopId, 4 shopColor, 8 spentText.
    switch (role) {
    case 0:
        return shop.id;
    case 1:
        return shop.name;
    case 2:
        return shop.address;
    case 3:
        return shop.category;
    case 4:
        return QColor::fromRgba(shop.colorValue);
    case 5:
        return shop.isOpen;
    case 6:
        // QString::number ignores the user's locale, so 1.24 km becomes "1.2" with a point in any
        // language.
        return QString::number(shop.distanceKm, 'f', 1);
    case 7:
        return shop.hasPurchased;
    case 8:
        return formatPosCurrency(shop.totalSpent);
    default:
        return {};
    }
}

QList<QByteArray> CustomerShopProductRow::roleNames()
{
    return {"productId", "name", "detailText", "outOfStock", "quantityText"};
}

QVariant CustomerShopProductRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return product.id;
    case 1:
        return product.name;
    case 2:
        // Uses the same price format as the order's items, so a product's price reads alike before
        // and after ordering.
        return product.category + u" · "_s + CustomerOrderRoles::unitPriceText(product.price);
    case 3:
        // A negative stock counts as out of stock too.
        return product.stock <= 0;
    case 4:
        return formatPosQuantity(quantity);
    default:
        return {};
    }
}
