#include "features/notifications/data/models/notification_model.h"

#include "core/utils/json_reader.h"

NotificationModel NotificationModel::fromJson(const QJsonObject &json, const QDateTime &now)
{
    NotificationModel model;
    model.id = Json::strictText(json, u"id").value_or(QString());
    model.type = Json::strictText(json, u"type").value_or(QString());
    const std::optional<QString> createdAt = Json::strictText(json, u"createdAt");
    const QDateTime parsed =
        createdAt ? QDateTime::fromString(*createdAt, Qt::ISODateWithMs) : QDateTime();
    model.createdAt = parsed.isValid() ? parsed : now;
    model.data = Json::strictObject(json, u"data").value_or(QJsonObject());
    return model;
}

QJsonObject NotificationModel::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("createdAt"), createdAt.toString(Qt::ISODateWithMs)},
                       {QStringLiteral("data"), data}};
}
