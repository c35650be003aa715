#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The shops are in India: every date and time shown or printed is on the shop's clock (India
// Standard Time), whatever the computer's own zone. A sale at 23:30 UTC is the next day's at
// 05:00 in the shop.
namespace ShopTime {
// The instant on the shop's clock.
QDateTime local(const QDateTime &instant);
// The shop's day the instant falls on.
QDate date(const QDateTime &instant);
// The moment the shop's clock shows `time` on `day`.
QDateTime at(QDate day, QTime time);
// Now on the shop's clock.
QDateTime now();
// "17 Dec 2026", or "17 Dec" without the year: the shop's day with the month's short name in
// the language shown.
QString dayText(const QDateTime &instant, bool withYear = true);
} // namespace ShopTime
