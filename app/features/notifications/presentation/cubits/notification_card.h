#pragma once

#include "features/notifications/domain/entities/app_notification.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

// How the screen draws one notification.
enum class NotificationCardStyle { delivered, preparing, milkCollected };

// By the exact type ("orderdelivered" is not "OrderDelivered"); unknown types are preparing.
NotificationCardStyle notificationCardStyle(const QString &type);

// The age under a card in fixed English: "just now" below a minute (and for times ahead of
// now), then whole minutes "12m ago", whole hours "8h ago", whole days "4d ago".
QString notificationAgeText(const QDateTime &createdAt, const QDateTime &now);

// What a card shows: "id", "style" ("delivered", "preparing", "milkCollected"), "age", and
// the payload texts: "title", "message" for orders; "quantity", "fat", "amount" ("₹175.25"),
// "summary" (date • shift • animal) and "details" (animal • quantity • fat • SNF .. • Rate ₹../L)
// for milk entries. A missing payload value reads as "-" in the milk figures, empty elsewhere.
QVariantMap notificationCardData(const AppNotification &notification, const QDateTime &now);

// One card of the list: the roles are the keys above, read from the card's map (a key the
// card's style has no value for reads as undefined).
struct NotificationCardRow
{
    QVariantMap card;

    QString key() const;
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const NotificationCardRow &) const = default;
};
