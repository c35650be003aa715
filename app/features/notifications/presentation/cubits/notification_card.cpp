/*
 * Turns a notification into the flat map of texts that a card displays. notificationCardData()
 * picks a style from the type, formats the age, then fills in either the title and message or the
 * milk figures from the payload. NotificationCardRow exposes that map as list roles, looking each
 * value up by role name, so the map keys and roleNames() must stay in step.
 */
#include "features/notifications/presentation/cubits/notification_card.h"

#include "core/localization/app_localizations.h"
#include "core/utils/json_reader.h"

#include <QStringList>

namespace notification_card_detail {
QString payloadText(const QJsonObject &data, const QString &key, const QString &fallback)
{
    // Absent text and empty text are treated alike: both give the fallback.
    const std::optional<QString> text = Json::optionalText(data.value(key));
    return text && !text->isEmpty() ? *text : fallback;
}

QString styleName(NotificationCardStyle style)
{
    // There is no default label, so a compiler with switch warnings on can point out a newly added
    // style. preparing leaves the switch for the shared return below.
    switch (style) {
    case NotificationCardStyle::delivered:
        return QStringLiteral("delivered");
    case NotificationCardStyle::milkCollected:
        return QStringLiteral("milkCollected");
    case NotificationCardStyle::preparing:
        break;
    }
    return QStringLiteral("preparing");
}
} // namespace notification_card_detail

NotificationCardStyle notificationCardStyle(const QString &type)
{
    if (type == QStringLiteral("OrderDelivered"))
        return NotificationCardStyle::delivered;
    if (type == QStringLiteral("MilkCollected"))
        return NotificationCardStyle::milkCollected;
    return NotificationCardStyle::preparing;
}

QString notificationAgeText(const QDateTime &createdAt, const QDateTime &now)
{
    const auto ago = [](const QString &key, qint64 count) {
        return AppLocalizations::trArgs(key, {{QStringLiteral("count"), QString::number(count)}});
    };
    // secsTo() is negative for a future createdAt and 0 for an invalid one, so both end in the
    // first branch.
    const qint64 seconds = createdAt.secsTo(now);
    if (seconds < 60)
        return AppLocalizations::tr(QStringLiteral("notification_age_just_now"));
    // Each division drops the remainder: 200000 seconds become 3333 minutes, then 55 hours, then 2
    // days.
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return ago(QStringLiteral("notification_age_minutes"), minutes);
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return ago(QStringLiteral("notification_age_hours"), hours);
    return ago(QStringLiteral("notification_age_days"), hours / 24);
}

QVariantMap notificationCardData(const AppNotification &notification, const QDateTime &now)
{
    namespace d = notification_card_detail;
    const NotificationCardStyle style = notificationCardStyle(notification.type);
    QVariantMap card{{QStringLiteral("id"), notification.id},
                     {QStringLiteral("style"), d::styleName(style)},
                     {QStringLiteral("age"), notificationAgeText(notification.createdAt, now)}};
    const QJsonObject &data = notification.data;
    // Unknown types were mapped to preparing, so they also leave here with a title and message.
    if (style != NotificationCardStyle::milkCollected) {
        card.insert(QStringLiteral("title"), d::payloadText(data, QStringLiteral("title"), {}));
        card.insert(QStringLiteral("message"), d::payloadText(data, QStringLiteral("message"), {}));
        return card;
    }
    const QString dash = QStringLiteral("-");
    // These three are read once with the dash as fallback because the details line uses them
    // again.
    const QString animal = d::payloadText(data, QStringLiteral("animal"), dash);
    const QString quantity = d::payloadText(data, QStringLiteral("quantity"), dash);
    const QString fat = d::payloadText(data, QStringLiteral("fat"), dash);
    const QString bullet = QStringLiteral(" • ");
    card.insert(QStringLiteral("quantity"), quantity);
    card.insert(QStringLiteral("fat"), fat);
    card.insert(QStringLiteral("amount"),
                QStringLiteral("₹") + d::payloadText(data, QStringLiteral("amount"), dash));
    // Missing parts are skipped here, so no stray bullet appears: shift "AM" and animal "Cow"
    // without a date give "AM • Cow". The animal is read again because the variable above may hold
    // the dash.
    QStringList summary;
    for (const QString &key :
         {QStringLiteral("date"), QStringLiteral("shift"), QStringLiteral("animal")}) {
        const QString part = d::payloadText(data, key, {});
        if (!part.isEmpty())
            summary.append(part);
    }
    card.insert(QStringLiteral("summary"), summary.join(bullet));
    // Every figure keeps its place even when missing: "Cow", "5", "4.2", no snf and rate "35" give
    // "Cow • 5 • 4.2 • SNF - • Rate ₹35/L".
    card.insert(QStringLiteral("details"),
                animal + bullet + quantity + bullet + fat + QStringLiteral(" • SNF ") +
                    d::payloadText(data, QStringLiteral("snf"), dash) +
                    QStringLiteral(" • Rate ₹") +
                    d::payloadText(data, QStringLiteral("rate"), dash) + QStringLiteral("/L"));
    return card;
}

QString NotificationCardRow::key() const
{
    return card.value(QStringLiteral("id")).toString();
}

QList<QByteArray> NotificationCardRow::roleNames()
{
    // A name's position is its role number, so the order matters: role 2 is "age".
    return {"id",       "style", "age",    "title",   "message",
            "quantity", "fat",   "amount", "summary", "details"};
}

QVariant NotificationCardRow::roleValue(int role) const
{
    // at() needs a role from 0 to 9, the positions of the ten names above.
    return card.value(QString::fromLatin1(roleNames().at(role)));
}
