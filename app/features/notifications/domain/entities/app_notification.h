#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// One notification of the signed-in user. `data` is the payload; its keys depend on `type`.
struct AppNotification
{
    QString id;
    QString type; // "OrderDelivered", "OrderPreparing", "MilkCollected", or another kind
    QDateTime createdAt;
    QJsonObject data;

    bool operator==(const AppNotification &) const = default;
};
