/*
 * Derives what the order screens show from a stored order: initials, times on the shop's clock and
 * a unit count.
 */
#include "features/pos/domain/entities/delivery_order.h"

#include "core/utils/checked_number.h"
#include "core/utils/person_initials.h"
#include "core/utils/pos_format_utils.h"
#include "core/utils/shop_time.h"
#include "features/pos/domain/entities/cart_item.h"

#include <QLocale>

using namespace Qt::StringLiterals;

QString DeliveryOrder::customerInitials() const
{
    return personInitials(customerName);
}

QString DeliveryOrder::formattedTime() const
{
    return posClockTime(ShopTime::local(createdAt).time());
}

QString DeliveryOrder::formattedDateTime() const
{
    // Date and time both go through ShopTime, so they agree around midnight whatever the device's
    // time zone.
    const QDate date = ShopTime::date(createdAt);
    // The C locale keeps month names English on every device.
    return u"%1 %2 %3, %4"_s.arg(date.day())
        .arg(QLocale::c().monthName(date.month(), QLocale::ShortFormat))
        .arg(date.year())
        .arg(formattedTime());
}

int DeliveryOrder::itemCount() const
{
    int count = 0;
    // Lines are rounded up one by one, as in the cart's count.
    for (const DeliveryOrderItem &item : items)
        count = CheckedNumber::sum(count, wholeUnits(item.quantity));
    return count;
}

DeliveryOrder DeliveryOrder::withDeliveryBoy(const QString &userId) const
{
    DeliveryOrder copy = *this;
    copy.deliveryBoyId = userId;
    return copy;
}
