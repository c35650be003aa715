#pragma once

#include "features/pos/domain/entities/cart_item.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

enum class HeldOrderSize { small, medium, large };

// A cart parked for later.
struct HeldOrder
{
    QString id;          // "hold-" + creation time in ms since the epoch
    QString orderNumber; // "Order-7"
    int displayIndex = 0;
    QString customerName;
    std::optional<QString> customerPhone;
    quint32 avatarColorValue = 0; // ARGB
    QList<CartItem> items;
    double subtotal = 0; // unit price × quantity over the lines, not rounded
    double gst = 0;      // rounded to paise, as the cart showed it
    double total = 0;    // subtotal + gst
    QDateTime heldAt;    // local time
    HeldOrderSize sizeTag = HeldOrderSize::small;

    int itemCount() const;
    // Product names joined by ", ".
    QString itemsPreview() const;
    // 12-hour clock: "9:05 am", "12:10 am".
    QString formattedTime() const;
    // How long ago it was held, in whole minutes, hours or days, in the language ("en" or "hi"):
    // "just now", "5 min ago", "2 hr ago", "1 day ago", "3 days ago"; a time ahead of `now` is
    // "just now".
    QString relativeHeldTime(const QDateTime &now, const QString &languageCode) const;
    // First letters of the first and last word, upper-cased; "?" for a blank name.
    QString customerInitials() const;

    bool operator==(const HeldOrder &) const = default;
};

// The held orders at a glance.
struct HeldOrdersSummary
{
    int orderCount = 0;
    int itemCount = 0;
    double totalValue = 0;

    static HeldOrdersSummary of(const QList<HeldOrder> &orders);
    bool operator==(const HeldOrdersSummary &) const = default;
};
