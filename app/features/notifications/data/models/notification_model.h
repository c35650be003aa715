#pragma once

#include "features/notifications/domain/entities/app_notification.h"

#include <QDateTime>
#include <QJsonObject>

// A notification as the service writes it.
namespace NotificationModel {
// Reads one element of the answer. id, type and createdAt must be text and data an object when
// present; another kind of value throws JsonTypeError. Missing id or type read as empty, a
// missing or unparseable createdAt as `now`, a missing data as an empty map.
AppNotification fromJson(const QJsonObject &json,
                         const QDateTime &now = QDateTime::currentDateTimeUtc());
// id, type, createdAt (ISO-8601 with milliseconds) and data.
QJsonObject toJson(const AppNotification &notification);
} // namespace NotificationModel
