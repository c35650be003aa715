#pragma once

#include "features/customer_portal/domain/entities/customer_portal_records.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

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

    QString key() const { return order.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const CustomerOrderRow &) const = default;
};

// Everything the order detail page shows of an order: what its card shows, each item's name,
// quantity ("2 kg × ₹120") and line total at the same place of the three item lists (prices keep
// their paise), the subtotal, the GST and the delivery address.
struct CustomerOrderDetailView
{
    Q_GADGET
    QML_VALUE_TYPE(customerOrderDetail)
    Q_PROPERTY(QString orderId MEMBER orderId)
    Q_PROPERTY(QString orderNumber MEMBER orderNumber)
    Q_PROPERTY(QString shopName MEMBER shopName)
    Q_PROPERTY(QString shopAddress MEMBER shopAddress)
    Q_PROPERTY(QColor shopColor MEMBER shopColor)
    Q_PROPERTY(QString statusName MEMBER statusName)
    Q_PROPERTY(QString statusKey MEMBER statusKey)
    Q_PROPERTY(QString dateText MEMBER dateText)
    Q_PROPERTY(QString paymentKey MEMBER paymentKey)
    Q_PROPERTY(QString totalText MEMBER totalText)
    Q_PROPERTY(QStringList itemNames MEMBER itemNames)
    Q_PROPERTY(QStringList itemQuantityTexts MEMBER itemQuantityTexts)
    Q_PROPERTY(QStringList itemLineTotalTexts MEMBER itemLineTotalTexts)
    Q_PROPERTY(QString subtotalText MEMBER subtotalText)
    Q_PROPERTY(QString gstText MEMBER gstText)
    Q_PROPERTY(QString deliveryAddress MEMBER deliveryAddress)

public:
    QString orderId;
    QString orderNumber;
    QString shopName;
    QString shopAddress;
    QColor shopColor;
    QString statusName;
    QString statusKey;
    QString dateText;
    QString paymentKey;
    QString totalText;
    QStringList itemNames;
    QStringList itemQuantityTexts;
    QStringList itemLineTotalTexts;
    QString subtotalText;
    QString gstText;
    QString deliveryAddress;

    bool operator==(const CustomerOrderDetailView &) const = default;
};

CustomerOrderDetailView customerOrderDetail(const CustomerOrder &order);

// A shop card, keyed by the shop's id. Roles: shopId, name, address, category, shopColor,
// isOpen, distanceText ("1.2"), hasPurchased, spentText (whole rupees).
struct CustomerShopRow
{
    CustomerShop shop;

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
