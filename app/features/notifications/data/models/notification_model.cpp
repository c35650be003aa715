/*
 * Converts a notification from and to JSON under the same four keys, so what toJson() writes
 * fromJson() can read.
 */
#include "features/notifications/data/models/notification_model.h"

#include "core/utils/json_reader.h"

namespace NotificationModel {
AppNotification fromJson(const QJsonObject &json, const QDateTime &now)
{
    AppNotification notification;
    // A missing id or type becomes an empty string; the notification is still returned, and the
    // caller has to check.
    notification.id = Json::strictText(json, u"id").value_or(QString());
    notification.type = Json::strictText(json, u"type").value_or(QString());
    const std::optional<QString> createdAt = Json::strictText(json, u"createdAt");
    const QDateTime parsed =
        createdAt ? QDateTime::fromString(*createdAt, Qt::ISODateWithMs) : QDateTime();
    // A createdAt that is missing or cannot be parsed is replaced by the caller's now, so the date
    // is valid whenever now is.
    notification.createdAt = parsed.isValid() ? parsed : now;
    notification.data = Json::strictObject(json, u"data").value_or(QJsonObject());
    return notification;
}

QJsonObject toJson(const AppNotification &notification)
{
    return QJsonObject{
        {QStringLiteral("id"), notification.id},
        {QStringLiteral("type"), notification.type},
        {QStringLiteral("createdAt"), notification.createdAt.toString(Qt::ISODateWithMs)},
        {QStringLiteral("data"), notification.data}};
}
} // namespace NotificationModel
