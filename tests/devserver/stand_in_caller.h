#pragma once

#include "http_probe.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>
#include <QUrl>

// The demo users by role.
namespace DemoUsers {
inline const QString owner = QStringLiteral("1"); // shop admin of shops 1 and 2
inline const QString manager = QStringLiteral("2");
inline const QString seller = QStringLiteral("3");
inline const QString deliveryStaff = QStringLiteral("4");
inline const QString portalCustomer = QStringLiteral("5");
} // namespace DemoUsers

// Calls the stand-in as one of its users: a bearer access token of the user id (the demo users
// are 1 shop admin, 2 shop manager, 3 seller, 4 delivery staff, 5 customer), shop 1 in the
// x-shop-id header unless `shop` says otherwise, and any extra headers.
class StandInCaller
{
public:
    explicit StandInCaller(QUrl baseUrl);

    static QByteArray tokenOf(const QString &userId);

    ProbeReply call(const QString &userId, const QByteArray &method, const QString &target,
                    const QByteArray &body = {},
                    const QList<QPair<QByteArray, QByteArray>> &headers = {},
                    const QByteArray &shop = "1");
    ProbeReply call(const QString &userId, const QByteArray &method, const QString &target,
                    const QJsonObject &body,
                    const QList<QPair<QByteArray, QByteArray>> &headers = {});
    // The same with a bearer token as given (a signed-out or forged one).
    ProbeReply callWithToken(const QByteArray &token, const QByteArray &method,
                             const QString &target, const QByteArray &body = {});

private:
    QUrl m_baseUrl;
    QNetworkAccessManager m_manager;
};
