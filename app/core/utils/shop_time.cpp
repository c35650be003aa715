/*
 * Keeps shop dates and times on the Indian clock, whatever zone the machine uses. now() is the one
 * place that reads the clock, and today() and hour() follow it, so an instant set for a test
 * reaches them all. Day boundaries are built through at(), and instants are converted through
 * local().
 */
#include "core/utils/shop_time.h"

#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"

#include <QLocale>
#include <QTimeZone>

namespace ShopTime {

namespace {
const QTimeZone &india()
{
    static const QTimeZone zone = [] {
        // The named zone is invalid where the system's time zone data lacks it; the fallback is
        // 19800 seconds, or +05:30.
        const QTimeZone named(QByteArrayLiteral("Asia/Kolkata"));
        // India keeps no daylight saving time: the fixed offset is the same clock.
        return named.isValid() ? named : QTimeZone(5 * 3600 + 30 * 60);
    }();
    return zone;
}

QDateTime &instantSetByTest()
{
    static QDateTime instant;
    return instant;
}
} // namespace

QDateTime local(const QDateTime &instant)
{
    return instant.toTimeZone(india());
}

QDateTime at(QDate day, QTime time)
{
    return QDateTime(day, time, india());
}

QDate date(const QDateTime &instant)
{
    return local(instant).date();
}

QDateTime now()
{
    // An invalid stored instant, which is also the initial state, means the real clock.
    const QDateTime &set = instantSetByTest();
    return local(set.isValid() ? set : QDateTime::currentDateTimeUtc());
}

QDate today()
{
    return now().date();
}

int hour()
{
    return now().time().hour();
}

QDateTime startOfDay(QDate day)
{
    return at(day, QTime(0, 0));
}

QDateTime endOfDay(QDate day)
{
    // The last millisecond of the day, so a range ending here is meant to include its end.
    return at(day, QTime(23, 59, 59, 999));
}

QDate startOfWeek(QDate day)
{
    // Qt counts Monday as 1 and Sunday as 7: a Wednesday goes back 2 days, a Sunday 6.
    return day.addDays(1 - day.dayOfWeek());
}

QDate startOfMonth(QDate day)
{
    return QDate(day.year(), day.month(), 1);
}

QString dayText(const QDateTime &instant, bool withYear)
{
    const QDate day = date(instant);
    // The C locale gives English month names on every machine, so the text handed to chartLabel
    // does not vary with system settings.
    const QString month = AppLocalizations::chartLabel(
        QLocale::c().monthName(day.month(), QLocale::ShortFormat), AppLanguage::currentCode());
    QString text = QString::number(day.day()) + u' ' + month;
    if (withYear)
        text += u' ' + QString::number(day.year());
    return text;
}

void setNowForTesting(const QDateTime &instant)
{
    // Passing an invalid QDateTime returns now() to the real clock.
    instantSetByTest() = instant.toUTC();
}

} // namespace ShopTime
