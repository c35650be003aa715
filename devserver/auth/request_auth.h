#pragma once

#include "dev_request.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

class DemoStore;

// Guards a route of the stand-in the way the service does: the bearer token must be a valid
// access token of an active user, and the "x-shop-id" header must name one of the user's
// shops. Use: `const auto auth = RequestAuth::check(request, store); if (!auth) return
// auth.failure();`.
class RequestAuth
{
public:
    enum class ShopScope {
        ignore,    // the shop header is not looked at
        ifPresent, // a shop header, when sent, must be one of the user's shops
        required   // a shop header must be sent and be one of the user's shops
    };

    // 401 "Missing or invalid authorization header" without a bearer token, 401 "Invalid or
    // expired token" for a bad, expired or refresh token or an unknown or inactive user, 403
    // "Shop context required" without a required shop header, 403 "No access to this shop"
    // for a shop the user may not work in. A super admin may work in every existing shop.
    static RequestAuth check(const DevRequest &request, const DemoStore &store,
                             ShopScope scope = ShopScope::ifPresent);
    // As check() with a required shop, the shop being the path argument `arg` ("shops/<id>/...")
    // instead of the header.
    static RequestAuth checkPathShop(const DevRequest &request, const DemoStore &store,
                                     const QString &arg = QStringLiteral("id"));
    // The shop records `user` may work in, in the store's order (every shop for a super admin).
    static QJsonArray shopsOf(const DemoStore &store, const QJsonObject &user);

    explicit operator bool() const { return m_user.has_value(); }
    // The user record (without its password hash); empty on failure.
    QJsonObject user() const { return m_user.value_or(QJsonObject()); }
    QString userId() const;
    // The shop header's value when it was sent and accepted; empty otherwise.
    QString shopId() const { return m_shopId; }
    QJsonObject claims() const { return m_claims; }
    // The error envelope to answer on failure.
    DevResponse failure() const { return m_failure; }

private:
    std::optional<QJsonObject> m_user;
    QJsonObject m_claims;
    QString m_shopId;
    DevResponse m_failure;
};
