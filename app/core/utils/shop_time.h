#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The shop's clock. The shops are in India: now, today, a day's, week's and month's bounds, the
// greeting's hour and every date shown or printed are on the shop's clock (India Standard Time),
// whatever the computer's own zone. A sale at 23:30 UTC is the next day's at 05:00 in the shop.
// Durations between two instants (an age, a time-out) need not come from here.
namespace ShopTime {
// The instant on the shop's clock.
QDateTime local(const QDateTime &instant);
// The shop's day the instant falls on.
QDate date(const QDateTime &instant);
// The moment the shop's clock shows `time` on `day`.
QDateTime at(QDate day, QTime time);
// Now on the shop's clock.
QDateTime now();
// The shop's day now.
QDate today();
// The hour the shop's clock shows now, 0 to 23.
int hour();
// The first and the last moment of the shop's day.
QDateTime startOfDay(QDate day);
QDateTime endOfDay(QDate day);
// The Monday of the day's week, and the first of its month.
QDate startOfWeek(QDate day);
QDate startOfMonth(QDate day);
// "17 Dec 2026", or "17 Dec" without the year: the shop's day with the month's short name in
// the language shown.
QString dayText(const QDateTime &instant, bool withYear = true);

// Tests set the instant the clock reads; an invalid instant gives it the computer's clock back.
void setNowForTesting(const QDateTime &instant);
} // namespace ShopTime
