#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

class DemoStore;

// The reports of one shop, computed from its orders at `now` (the server's local time) and
// written as display texts the way the service words them:
// - summary cards: today's revenue and orders against yesterday, this year's revenue against
//   the same days of last year, and every order booked;
// - the sales trend of the last seven days, one point a day labelled "Mon" … "Sun", with the
//   busiest two hours of those days;
// - the last 30 days, against the 30 before: the revenue of each of `shops` (the caller's
//   shops, as {id, name} rows), the shop's delivery orders by status and its sales by seller.
// An order counts as a sale unless it was cancelled or returned.
namespace ShopReport {

QJsonObject of(const DemoStore &store, const QString &shopId, const QJsonArray &shops,
               const QDateTime &now);

// "₹1,23,456" for whole rupees, "₹1,234.50" otherwise.
QString rupees(double amount);
// The change from `before` to `now` in percent with one decimal and its sign ("+12.5%",
// "-3%"); empty without sales before.
QString trend(double now, double before);

} // namespace ShopReport
