/*
 * Turns portal values into the texts that are sent or shown, and reads an order status back from
 * its name. The conversions keep no state, and each has an answer for empty or unknown input, so
 * callers need no checks of their own.
 */
#include "features/customer_portal/domain/entities/customer_portal_records.h"

#include "core/utils/shop_time.h"

#include <QLocale>
#include <QRegularExpression>

QString customerShopFilterName(CustomerShopFilter filter)
{
    // There is no default case; `all` and any value outside the enum end at the last return.
    switch (filter) {
    case CustomerShopFilter::nearby:
        return QStringLiteral("nearby");
    case CustomerShopFilter::purchased:
        return QStringLiteral("purchased");
    case CustomerShopFilter::all:
        break;
    }
    return QStringLiteral("all");
}

QString customerCheckoutPaymentName(CustomerCheckoutPayment payment)
{
    return payment == CustomerCheckoutPayment::online ? QStringLiteral("online")
                                                      : QStringLiteral("cod");
}

CustomerOrderStatus customerOrderStatusOf(const QString &name)
{
    // The match is exact and case counts: "Delivered" gives pending.
    if (name == u"confirmed")
        return CustomerOrderStatus::confirmed;
    if (name == u"outForDelivery")
        return CustomerOrderStatus::outForDelivery;
    if (name == u"delivered")
        return CustomerOrderStatus::delivered;
    if (name == u"cancelled")
        return CustomerOrderStatus::cancelled;
    return CustomerOrderStatus::pending;
}

QString CustomerOrder::itemsSummary() const
{
    // Must come first, since first() needs a non-empty list.
    if (items.isEmpty())
        return QStringLiteral("No items");
    if (items.size() == 1)
        return items.first().name;
    // Counts order lines, not quantities: three lines starting with Rice give "Rice +2 more". The
    // search of the orders tab reads this text too.
    return items.first().name + QStringLiteral(" +") + QString::number(items.size() - 1) +
           QStringLiteral(" more");
}

QString customerPortalDate(const QDateTime &at)
{
    // A fixed English locale keeps month names the same whatever the device's language.
    return QLocale(QLocale::English).toString(ShopTime::date(at), QStringLiteral("d MMM yyyy"));
}

QString CustomerOrder::formattedDate() const
{
    return customerPortalDate(createdAt);
}

QString CustomerProfile::fullAddress() const
{
    QStringList parts;
    for (const QString &part : {addressLine, city, pincode}) {
        // Trimming is only for the test; a part is joined with its own blanks. "12 Main Road", ""
        // and "411001" give "12 Main Road, 411001".
        if (!part.trimmed().isEmpty())
            parts.append(part);
    }
    return parts.join(QStringLiteral(", "));
}

QString CustomerProfile::initials() const
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("?");
    if (words.size() == 1)
        return words.first().left(1).toUpper();
    // Middle words are skipped: "mary ann lee" gives "ML".
    return (words.first().left(1) + words.last().left(1)).toUpper();
}
