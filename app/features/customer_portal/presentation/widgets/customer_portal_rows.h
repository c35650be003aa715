#pragma once

#include "features/customer_portal/domain/entities/customer_portal_records.h"

#include <QByteArray>
#include <QList>
#include <QVariant>
#include <QVariantMap>

// What the portal's cards show of its records. Texts that depend on the language are given as
// text keys (statusKey, paymentKey) for the views to look up; amounts are formatted in rupees.

// The status's text key ("portal_status_out_for_delivery") and name ("outForDelivery"), which the
// views map to the status colours.
QString customerOrderStatusName(CustomerOrderStatus status);
QString customerOrderStatusKey(CustomerOrderStatus status);
// How an order was paid, as the orders show it ("portal_paid_upi": "Online (UPI)").
QString customerOrderPaymentKey(PaymentMethod method);

// An order card, keyed by the order's id. Roles: orderId, orderNumber, shopName, shopAddress,
// shopColor, statusName, statusKey, firstItem (empty without items), moreItems (the number of
// further items), dateText, paymentKey, totalText (with paise).
struct CustomerOrderRow
{
    CustomerOrder order;

    static QList<CustomerOrderRow> allOf(const QList<CustomerOrder> &orders);
    QString key() const { return order.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const CustomerOrderRow &) const = default;
};

// Everything the order detail page shows: the card's roles by name, and "items" (each with
// name, quantityText "2 kg × ₹120" and lineTotalText; prices keep their paise), subtotalText, gstText, deliveryAddress.
QVariantMap customerOrderDetail(const CustomerOrder &order);

// A shop card, keyed by the shop's id. Roles: shopId, name, address, category, shopColor,
// isOpen, distanceText ("1.2"), hasPurchased, spentText (whole rupees).
struct CustomerShopRow
{
    CustomerShop shop;

    static QList<CustomerShopRow> allOf(const QList<CustomerShop> &shops);
    QString key() const { return shop.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const CustomerShopRow &) const = default;
};

// A product tile of a shop's page with its quantity in the cart, keyed by the product's id.
// Roles: productId, name, detailText ("Grains · ₹120", "Rice · ₹138.10"), outOfStock,
// quantityText ("0").
struct CustomerShopProductRow
{
    CustomerShopProduct product;
    double quantity = 0;

    QString key() const { return product.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const CustomerShopProductRow &) const = default;
};
