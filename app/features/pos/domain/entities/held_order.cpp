#include "features/pos/domain/entities/held_order.h"

#include "features/pos/presentation/utils/pos_format_utils.h"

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
    return posClockTime(heldAt.time());
}

QString HeldOrder::relativeHeldTime(const QDateTime &now) const
{
    const qint64 minutes = heldAt.secsTo(now) / 60;
    if (minutes < 1)
        return QStringLiteral("just now");
    if (minutes < 60)
        return QStringLiteral("%1 min ago").arg(minutes);
    if (minutes < 24 * 60)
        return QStringLiteral("%1 hr ago").arg(minutes / 60);
    const qint64 days = minutes / (24 * 60);
    return QStringLiteral("%1 day%2 ago").arg(days).arg(days == 1 ? QString() : u"s"_s);
}

QString HeldOrder::customerInitials() const
{
    return posNameInitials(customerName);
}

HeldOrdersSummary HeldOrdersSummary::of(const QList<HeldOrder> &orders)
{
    HeldOrdersSummary summary{.orderCount = static_cast<int>(orders.size())};
    for (const HeldOrder &order : orders) {
        summary.itemCount += order.itemCount();
        summary.totalValue += order.total;
    }
    return summary;
}
