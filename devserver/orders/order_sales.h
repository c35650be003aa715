#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// What the shop's figures read of its orders: an order counts as a sale unless it was
// cancelled or returned (its goods back in stock, its money back), at the time it was booked,
// on the shop's clock. Every revenue figure (reports, invoices, dashboard, delivery header) is
// the sum of revenueOf over its orders.
namespace OrderSales {

// The shops keep India's time, UTC+05:30, whatever the zone of the machine that serves them.
inline constexpr int shopUtcOffsetSeconds = 5 * 3600 + 30 * 60;

// Now, and an instant, on the shop's clock.
QDateTime shopNow();
QDateTime onShopClock(const QDateTime &instant);
// The first instant of the shop's day.
QDateTime dayStart(QDate day);

bool counts(const QJsonObject &order);
// The revenue an order brings: booked, not cancelled, less returns. A return takes the whole
// order back, so a returned order brings none.
double revenueOf(const QJsonObject &order);
QDateTime bookedAt(const QJsonObject &order);
// The same instant in ms since the epoch: cheap to compare, for reading many orders.
qint64 bookedAtMs(const QJsonObject &order);

// An order with the instant it was booked, read once.
struct DatedOrder
{
    QJsonObject order;
    qint64 atMs = 0;
};
QList<DatedOrder> dated(const QJsonArray &orders);
// Rupees rounded to paise; never -0.
double roundedRupees(double amount);
// "9 AM", "12 PM".
QString hourLabel(int hour);

// The counted orders of a list with their time and grand total.
class Totals
{
public:
    explicit Totals(const QJsonArray &orders);
    explicit Totals(const QList<DatedOrder> &orders);

    // The sales booked from `from` (included) to `to` (excluded), rounded to paise; their
    // number in `orderCount` when given.
    double between(const QDateTime &from, const QDateTime &to, int *orderCount = nullptr) const;
    // The two hours from `from` to `to` with the most sales, as "6 PM - 8 PM", and their sales;
    // an empty label without sales.
    QJsonObject peak(const QDateTime &from, const QDateTime &to) const;

private:
    struct Sale
    {
        qint64 atMs = 0;
        double amount = 0;
    };
    QList<Sale> m_sales;
};

} // namespace OrderSales
