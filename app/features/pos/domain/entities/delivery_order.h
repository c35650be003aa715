#pragma once

#include "core/theme/content_colours.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

enum class DeliveryOrderStatus { pending, delivered, cancelled, returned };

// One line of a delivery or take-away order.
struct DeliveryOrderItem
{
    QString id;
    QString name;
    double unitPrice = 0;
    QString unit;
    double quantity = 0;
    double lineTotal = 0;

    bool operator==(const DeliveryOrderItem &) const = default;
};

// A delivery or take-away order as the order list and detail screens show it.
struct DeliveryOrder
{
    QString id;
    QString orderNumber;
    qint64 shopId = 0;
    QString customerName;
    std::optional<QString> customerPhone;
    std::optional<QString> customerAddress;
    quint32 avatarColorValue = AppColors::violet;
    QList<DeliveryOrderItem> items;
    double subtotal = 0;
    double gst = 0;
    double total = 0;
    double advancePaid = 0;
    double dueAmount = 0; // never negative
    DeliveryOrderStatus status = DeliveryOrderStatus::pending;
    std::optional<QString> deliveryBoyId;     // who picked it up
    std::optional<QString> deliveredByUserId; // who marked it delivered
    QDateTime createdAt;                      // an instant; shown on the shop's clock

    // First letters of the first and last word, upper-cased; "?" for a blank name.
    QString customerInitials() const;
    // "9:05 am"
    QString formattedTime() const;
    // "5 Mar 2025, 9:05 am"
    QString formattedDateTime() const;
    // The whole units of the lines (as wholeUnits), the sum held within the int range.
    int itemCount() const;
    bool isDeliveredBy(const QString &userId) const { return deliveredByUserId == userId; }
    bool isPickedBy(const QString &userId) const { return deliveryBoyId == userId; }
    DeliveryOrder withDeliveryBoy(const QString &userId) const;

    bool operator==(const DeliveryOrder &) const = default;
};

// One page of delivery orders.
struct PaginatedDeliveryOrders
{
    QList<DeliveryOrder> orders;
    bool hasMore = false;
    qint64 total = 0; // matching orders at the service
    int page = 1;

    bool operator==(const PaginatedDeliveryOrders &) const = default;
};

// The counts above a shop's delivery order list.
struct DeliveryOrdersSummary
{
    qint64 totalOrder = 0;
    qint64 pending = 0;
    qint64 unfilledCount = 0; // no answer fills it; kept for the list's comparison
    double orderValue = 0;

    bool operator==(const DeliveryOrdersSummary &) const = default;
};
