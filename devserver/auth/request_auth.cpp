/*
 * Turns a request's bearer token and shop header into either a user with claims and shop, or the
 * error to answer. check() goes from token to claims to user record to shop and stops at the first
 * failure; m_user is set only at the end, so the result converts to true only when each step
 * passed. The user record is read from the store at every check, so a changed status or shop list
 * counts before the token expires.
 */
#include "auth/request_auth.h"

#include "auth/jwt_tokens.h"
#include "demo_store.h"
#include "envelope.h"

#include <QJsonArray>

namespace {
// Whether the user works in the shop, be it there or not.
bool requestAuthWorksIn(const QJsonObject &user, const QString &shopId)
{
    if (user.value(QStringLiteral("isSuperAdmin")).toBool())
        return true;
    if (DemoStore::idText(user.value(QStringLiteral("shopId"))) == shopId)
        return true;
    for (const QJsonValue &id : user.value(QStringLiteral("shopIds")).toArray()) {
        if (DemoStore::idText(id) == shopId)
            return true;
    }
    return false;
}

bool requestAuthMayUseShop(const QJsonObject &user, const QString &shopId, const DemoStore &store)
{
    // The shop's existence is tested separately because requestAuthWorksIn says yes to a super
    // admin for whatever id it is given.
    return store.get(QStringLiteral("shops"), shopId) && requestAuthWorksIn(user, shopId);
}
} // namespace

QJsonArray RequestAuth::shopsOf(const DemoStore &store, const QJsonObject &user)
{
    QJsonArray shops;
    for (const QJsonValue &shop : store.list(QStringLiteral("shops"))) {
        if (requestAuthWorksIn(user,
                               DemoStore::idText(shop.toObject().value(QStringLiteral("id")))))
            shops.append(shop);
    }
    return shops;
}

RequestAuth RequestAuth::checkPathShop(const DevRequest &request, const DemoStore &store,
                                       const QString &arg)
{
    DevRequest scoped = request;
    // Put ahead of an x-shop-id header the client may have sent itself; working on a copy leaves
    // the caller's request unchanged.
    scoped.headers.prepend({QByteArrayLiteral("x-shop-id"), request.arg(arg).toUtf8()});
    return check(scoped, store, ShopScope::required);
}

RequestAuth RequestAuth::check(const DevRequest &request, const DemoStore &store, ShopScope scope)
{
    RequestAuth result;
    const QByteArray authorization = request.header("Authorization").trimmed();
    if (!authorization.startsWith("Bearer ") || authorization.size() <= 7) {
        result.m_failure =
            Envelope::error(401, QStringLiteral("Missing or invalid authorization header"));
        return result;
    }
    const QString token = QString::fromLatin1(authorization.mid(7).trimmed());
    const std::optional<QJsonObject> claims = JwtTokens::verify(token);
    const auto invalidToken = [&result] {
        result.m_failure = Envelope::error(401, QStringLiteral("Invalid or expired token"));
        return result;
    };
    // A refresh token is signed with the same secret and verifies as well; "typ" is what keeps it
    // from being used as an access token.
    if (!claims || claims->value(QStringLiteral("typ")).toString() != u"access" ||
        JwtTokens::sessionEnded(store, *claims))
        return invalidToken();
    std::optional<QJsonObject> user =
        store.get(QStringLiteral("users"), claims->value(QStringLiteral("userId")).toString());
    // A record without a "status" counts as active.
    if (!user ||
        user->value(QStringLiteral("status")).toString(QStringLiteral("ACTIVE")) != u"ACTIVE")
        return invalidToken();
    user->remove(QStringLiteral("passwordHash"));

    const QString shopId = QString::fromUtf8(request.header("x-shop-id")).trimmed();
    if (scope != ShopScope::ignore) {
        // Under ifPresent an empty header passes and shopId() stays empty; under ignore it stays
        // empty even when a header was sent.
        if (shopId.isEmpty() && scope == ShopScope::required) {
            result.m_failure = Envelope::error(403, QStringLiteral("Shop context required"));
            return result;
        }
        if (!shopId.isEmpty() && !requestAuthMayUseShop(*user, shopId, store)) {
            result.m_failure = Envelope::error(403, QStringLiteral("No access to this shop"));
            return result;
        }
        result.m_shopId = shopId;
    }
    result.m_claims = *claims;
    result.m_user = *user;
    return result;
}

QString RequestAuth::userId() const
{
    return m_user ? DemoStore::idText(m_user->value(QStringLiteral("id"))) : QString();
}
