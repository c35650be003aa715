/*
 * Decides which orders count as sales, what they bring and when they were booked, and sums them
 * over spans of time. Orders pass through dated, which parses their times once, into Totals, which
 * keeps the time and amount of those that count; between and peak then work on that short list
 * without reading JSON again. Instants are compared in milliseconds since the epoch, and the
 * shop's offset matters just for days and hours.
 */
#include "orders/order_sales.h"

#include <QJsonValue>
#include <cmath>

namespace OrderSales {

QDateTime shopNow()
{
    return onShopClock(QDateTime::currentDateTimeUtc());
}

// The instant stays the same and only its clock reading changes: 20:00 UTC reads 01:30 of the next
// day.
QDateTime onShopClock(const QDateTime &instant)
{
    return instant.toOffsetFromUtc(shopUtcOffsetSeconds);
}

// The shop's 1 December starts at 18:30 UTC on 30 November.
QDateTime dayStart(QDate day)
{
    return day.startOfDay(Qt::OffsetFromUTC, shopUtcOffsetSeconds);
}

// Two statuses are excluded by name, so a pending order, or one without a status, counts.
bool counts(const QJsonObject &order)
{
    const QString status = order.value(QStringLiteral("status")).toString();
    return status != QStringLiteral("CANCELLED") && status != QStringLiteral("RETURNED");
}

double revenueOf(const QJsonObject &order)
{
    return counts(order) ? order.value(QStringLiteral("grandTotal")).toDouble() : 0;
}

QDateTime bookedAt(const QJsonObject &order)
{
    return onShopClock(QDateTime::fromString(order.value(QStringLiteral("createdAt")).toString(),
                                             Qt::ISODateWithMs));
}

qint64 bookedAtMs(const QJsonObject &order)
{
    return QDateTime::fromString(order.value(QStringLiteral("createdAt")).toString(),
                                 Qt::ISODateWithMs)
        .toMSecsSinceEpoch();
}

QList<DatedOrder> dated(const QJsonArray &orders)
{
    QList<DatedOrder> read;
    read.reserve(orders.size());
    for (const QJsonValue &value : orders) {
        QJsonObject order = value.toObject();
        const qint64 atMs = bookedAtMs(order);
        // The time is read before this line because the order is moved away here.
        read.append({std::move(order), atMs});
    }
    return read;
}

double roundedRupees(double amount)
{
    // Adding 0.0 turns a negative zero into a plain one: -0.001 rounds to -0 and comes out as 0.
    return std::round(amount * 100) / 100 + 0.0;
}

QString hourLabel(int hour)
{
    // Hours 0 and 12 both show as 12, so 0 gives "12 AM" and 13 gives "1 PM".
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1 %2").arg(shown).arg(hour < 12 ? QStringLiteral("AM")
                                                            : QStringLiteral("PM"));
}

Totals::Totals(const QJsonArray &orders)
    : Totals(dated(orders))
{
}

// Cancelled and returned orders are dropped here, so the sums below need no status check.
Totals::Totals(const QList<DatedOrder> &orders)
{
    for (const DatedOrder &dated : orders) {
        if (counts(dated.order))
            m_sales.append({dated.atMs, revenueOf(dated.order)});
    }
}

double Totals::between(const QDateTime &from, const QDateTime &to, int *orderCount) const
{
    const qint64 fromMs = from.toMSecsSinceEpoch();
    const qint64 toMs = to.toMSecsSinceEpoch();
    double sum = 0;
    int count = 0;
    for (const Sale &sale : m_sales) {
        // The end is excluded, so a sale at midnight falls into one of two adjoining days and not
        // both.
        if (sale.atMs >= fromMs && sale.atMs < toMs) {
            sum += sale.amount;
            ++count;
        }
    }
    if (orderCount)
        *orderCount = count;
    return roundedRupees(sum);
}

QJsonObject Totals::peak(const QDateTime &from, const QDateTime &to) const
{
    const qint64 fromMs = from.toMSecsSinceEpoch();
    const qint64 toMs = to.toMSecsSinceEpoch();
    // One sum per hour of the shop's day; a span of several days adds the same hour of those days
    // together.
    double byHour[24] = {};
    for (const Sale &sale : m_sales) {
        if (sale.atMs >= fromMs && sale.atMs < toMs)
            byHour[QDateTime::fromMSecsSinceEpoch(sale.atMs, Qt::OffsetFromUTC,
                                                  shopUtcOffsetSeconds)
                       .time()
                       .hour()] += sale.amount;
    }
    int bestHour = -1;
    double best = 0;
    // Pairs each hour with the next and stops at 22, so 11 PM is not joined with midnight. The
    // strict comparison keeps the earliest of equal pairs and leaves bestHour at -1 when no pair
    // is above zero.
    for (int hour = 0; hour < 23; ++hour) {
        const double sales = roundedRupees(byHour[hour] + byHour[hour + 1]);
        if (sales > best) {
            best = sales;
            bestHour = hour;
        }
    }
    // The end hour wraps round: a best hour of 22 gives "10 PM - 12 AM".
    return {{QStringLiteral("hours"), bestHour < 0 ? QString()
                                                   : hourLabel(bestHour) + QStringLiteral(" - ") +
                                                         hourLabel((bestHour + 2) % 24)},
            {QStringLiteral("sales"), best}};
}

} // namespace OrderSales
