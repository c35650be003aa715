#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// One notification of the signed-in user. `data` is the payload; its keys depend on `type`.
struct NotificationModel
{
    QString id;
    QString type; // "OrderDelivered", "OrderPreparing", "MilkCollected", or another kind
    QDateTime createdAt;
    QJsonObject data;

    // Reads one element of the answer. id, type and createdAt must be text and data an object
    // when present; another kind of value throws JsonTypeError. Missing id or type read as
    // empty, a missing or unparseable createdAt as `now`, a missing data as an empty map.
    static NotificationModel fromJson(const QJsonObject &json,
                                      const QDateTime &now = QDateTime::currentDateTimeUtc());
    // id, type, createdAt (ISO-8601 with milliseconds) and data.
    QJsonObject toJson() const;

    bool operator==(const NotificationModel &) const = default;
};
