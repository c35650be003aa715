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
        const QTimeZone named(QByteArrayLiteral("Asia/Kolkata"));
        // India keeps no daylight saving time: the fixed offset is the same clock.
        return named.isValid() ? named : QTimeZone(5 * 3600 + 30 * 60);
    }();
    return zone;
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
    return local(QDateTime::currentDateTimeUtc());
}

QString dayText(const QDateTime &instant, bool withYear)
{
    const QDate day = date(instant);
    const QString month = AppLocalizations::chartLabel(
        QLocale::c().monthName(day.month(), QLocale::ShortFormat), AppLanguage::currentCode());
    QString text = QString::number(day.day()) + u' ' + month;
    if (withYear)
        text += u' ' + QString::number(day.year());
    return text;
}

} // namespace ShopTime
