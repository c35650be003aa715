/*
 * Derives a held order's display texts and the totals over a list of them. Unit counts use the
 * cart's own rounding, so an order shows the same count parked as in the cart.
 */
#include "features/pos/domain/entities/held_order.h"

#include "core/localization/app_localizations.h"
#include "core/utils/checked_number.h"
#include "core/utils/person_initials.h"
#include "core/utils/pos_format_utils.h"
#include "core/utils/shop_time.h"

using namespace Qt::StringLiterals;

int HeldOrder::itemCount() const
{
    return wholeUnitCount(items);
}

QString HeldOrder::itemsPreview() const
{
    QStringList names;
    for (const CartItem &item : items)
        names.append(item.product.name);
    return names.join(QStringLiteral(", "));
}

QString HeldOrder::formattedTime() const
{
    return posClockTime(ShopTime::local(heldAt).time());
}

QString HeldOrder::relativeHeldTime(const QDateTime &now, const QString &languageCode) const
{
    // Whole minutes, the fraction dropped: 90 seconds give 1. A time ahead of now gives zero or
    // less, and an invalid date gives 0, so both fall under the first case below.
    const qint64 minutes = heldAt.secsTo(now) / 60;
    const auto text = [&languageCode](const QString &key, qint64 count) {
        return AppLocalizations::format(key, languageCode, {{u"count"_s, QString::number(count)}});
    };
    if (minutes < 1)
        return AppLocalizations::get(u"pos_held_just_now"_s, languageCode);
    if (minutes < 60)
        return text(u"pos_held_minutes_ago"_s, minutes);
    if (minutes < 24 * 60)
        return text(u"pos_held_hours_ago"_s, minutes / 60);
    // Reached from 1440 minutes on: 2879 minutes are still 1 day, 2880 are 2. One day has its own
    // text key for the singular.
    const qint64 days = minutes / (24 * 60);
    return text(days == 1 ? u"pos_held_one_day_ago"_s : u"pos_held_days_ago"_s, days);
}

QString HeldOrder::customerInitials() const
{
    return personInitials(customerName);
}

HeldOrdersSummary HeldOrdersSummary::of(const QList<HeldOrder> &orders)
{
    // An empty list gives all zeros. The unit sum stops at the int limit.
    HeldOrdersSummary summary{.orderCount = static_cast<int>(orders.size())};
    for (const HeldOrder &order : orders) {
        summary.itemCount = CheckedNumber::sum(summary.itemCount, order.itemCount());
        summary.totalValue += order.total;
    }
    return summary;
}
