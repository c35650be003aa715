/*
 * Signs and verifies HS256 tokens and keeps the stored records by which they can be revoked.
 * issueSession signs an access and a refresh token with one shared "sid" and records the refresh
 * token's "jti"; consumeRefreshToken removes that record. An access token has no record of its
 * own, so endSessions stores the ended session's id instead and sessionEnded looks it up. Signing
 * and verifying both read settings() when called, so tokens signed with an earlier secret stop
 * verifying once it changes.
 */
#include "auth/jwt_tokens.h"

#include "demo_store.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QUuid>

namespace {
// JWT parts are Base64url without "=" padding. verify compares signatures in this encoded form, so
// signing and checking must use the same options.
constexpr auto jwtEncoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// Empty until setSettings fills it, and while it is empty settings() reads the environment at each
// call. Returned by reference so that the setters change the one shared value.
std::optional<JwtTokens::Settings> &jwtSettingsOverride()
{
    static std::optional<JwtTokens::Settings> settings;
    return settings;
}

// The fallback stands in for a value that is missing, not a whole number, zero or negative: "900"
// gives 900 seconds, "15m" and "0" the fallback.
std::chrono::seconds jwtLifetimeFromEnvironment(const char *name, std::chrono::seconds fallback)
{
    bool ok = false;
    const qint64 seconds = qEnvironmentVariable(name).toLongLong(&ok);
    return ok && seconds > 0 ? std::chrono::seconds(seconds) : fallback;
}

QByteArray jwtSignature(const QByteArray &signingInput, const QByteArray &secret)
{
    return QMessageAuthenticationCode::hash(signingInput, secret, QCryptographicHash::Sha256)
        .toBase64(jwtEncoding);
}
} // namespace

QByteArray JwtTokens::defaultSecret()
{
    return QByteArrayLiteral("quillo-devserver-development-secret");
}

JwtTokens::Settings JwtTokens::settings()
{
    // An override replaces the environment's settings as a whole, lifetimes included.
    if (jwtSettingsOverride())
        return *jwtSettingsOverride();
    Settings settings;
    const QByteArray secret = qgetenv("QUILLO_DEVSERVER_JWT_SECRET");
    settings.secret = secret.isEmpty() ? defaultSecret() : secret;
    settings.accessLifetime =
        jwtLifetimeFromEnvironment("QUILLO_DEVSERVER_ACCESS_TTL", settings.accessLifetime);
    settings.refreshLifetime =
        jwtLifetimeFromEnvironment("QUILLO_DEVSERVER_REFRESH_TTL", settings.refreshLifetime);
    return settings;
}

void JwtTokens::setSettings(const Settings &settings)
{
    jwtSettingsOverride() = settings;
    // Lets a caller set only the lifetimes and still sign with a key.
    if (jwtSettingsOverride()->secret.isEmpty())
        jwtSettingsOverride()->secret = defaultSecret();
}

void JwtTokens::resetSettings()
{
    jwtSettingsOverride().reset();
}

QString JwtTokens::sign(QJsonObject claims, std::chrono::seconds lifetime)
{
    // The claims are a copy, and an "iat" or "exp" already in them is overwritten. Signed at 1000
    // with a lifetime of 900 seconds, a token expires at 1900.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    claims.insert(QStringLiteral("iat"), now);
    claims.insert(QStringLiteral("exp"), now + lifetime.count());
    const QByteArray header =
        QJsonDocument(QJsonObject{{QStringLiteral("alg"), QStringLiteral("HS256")},
                                  {QStringLiteral("typ"), QStringLiteral("JWT")}})
            .toJson(QJsonDocument::Compact)
            .toBase64(jwtEncoding);
    const QByteArray payload =
        QJsonDocument(claims).toJson(QJsonDocument::Compact).toBase64(jwtEncoding);
    const QByteArray signingInput = header + '.' + payload;
    return QString::fromLatin1(signingInput + '.' + jwtSignature(signingInput, settings().secret));
}

std::optional<QJsonObject> JwtTokens::verify(const QString &token)
{
    const QList<QByteArray> parts = token.toLatin1().split('.');
    if (parts.size() != 3)
        return std::nullopt;
    const QByteArray signingInput = parts.at(0) + '.' + parts.at(1);
    // The signature is computed anew over the text as received. The token's header is not read, so
    // its "alg" has no say in how the check is done.
    const QByteArray expected = jwtSignature(signingInput, settings().secret);
    // Compare in full, whatever differs first.
    if (expected.size() != parts.at(2).size())
        return std::nullopt;
    // Equal bytes XOR to 0 and the OR keeps any bit that differs, so the number of steps does not
    // depend on where the first difference is.
    int difference = 0;
    for (qsizetype i = 0; i < expected.size(); ++i)
        difference |= expected.at(i) ^ parts.at(2).at(i);
    if (difference != 0)
        return std::nullopt;

    const auto payload = QByteArray::fromBase64Encoding(
        parts.at(1), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!payload)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(*payload);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject claims = document.object();
    const QJsonValue exp = claims.value(QStringLiteral("exp"));
    // A missing or non-numeric "exp" fails. The limit itself counts as expired: with "exp" 1900
    // the token verifies at 1899 but not at 1900.
    if (!exp.isDouble() || exp.toInteger() <= QDateTime::currentSecsSinceEpoch())
        return std::nullopt;
    return claims;
}

std::optional<JwtTokens::Pair> JwtTokens::issueSession(DemoStore &store, const QJsonObject &user,
                                                       const QString &shopId, const QString &role,
                                                       const QString &sessionId)
{
    const Settings current = settings();
    const QString userId = DemoStore::idText(user.value(QStringLiteral("id")));
    const QString session =
        sessionId.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : sessionId;

    QJsonObject accessClaims{
        {QStringLiteral("typ"), QStringLiteral("access")},
        {QStringLiteral("userId"), userId},
        {QStringLiteral("sid"), session},
        {QStringLiteral("role"),
         role.isEmpty() ? user.value(QStringLiteral("role")).toString() : role}};
    const QString shop =
        !shopId.isEmpty() ? shopId : DemoStore::idText(user.value(QStringLiteral("shopId")));
    if (!shop.isEmpty())
        accessClaims.insert(QStringLiteral("shopId"), shop);

    const QString jti = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString refreshToken = sign({{QStringLiteral("typ"), QStringLiteral("refresh")},
                                       {QStringLiteral("userId"), userId},
                                       {QStringLiteral("sid"), session},
                                       {QStringLiteral("jti"), jti}},
                                      current.refreshLifetime);
    const qint64 expiresAt = QDateTime::currentSecsSinceEpoch() + current.refreshLifetime.count();
    // The pair is given out only once this record is stored, since consumeRefreshToken accepts a
    // token only if it can remove the record for its "jti".
    if (!store.insert(refreshTokensCollection(), {{QStringLiteral("id"), jti},
                                                  {QStringLiteral("userId"), userId},
                                                  {QStringLiteral("shopId"), shop},
                                                  {QStringLiteral("expiresAt"), expiresAt}}))
        return std::nullopt;
    return Pair{.accessToken = sign(accessClaims, current.accessLifetime),
                .refreshToken = refreshToken};
}

std::optional<QString> JwtTokens::consumeRefreshToken(DemoStore &store, const QString &refreshToken,
                                                      QString *sessionId)
{
    const std::optional<QJsonObject> claims = verify(refreshToken);
    if (!claims || claims->value(QStringLiteral("typ")).toString() != u"refresh")
        return std::nullopt;
    const QString jti = claims->value(QStringLiteral("jti")).toString();
    // Removing the record is both the test and the use: a second attempt finds no record left and
    // fails, though the token's signature still holds.
    if (jti.isEmpty() || !store.remove(refreshTokensCollection(), jti))
        return std::nullopt;
    // Written on success only; after a failure the caller's string is as it was.
    if (sessionId)
        *sessionId = claims->value(QStringLiteral("sid")).toString();
    return claims->value(QStringLiteral("userId")).toString();
}

void JwtTokens::revokeRefreshToken(DemoStore &store, const QString &refreshToken)
{
    const std::optional<QJsonObject> claims = verify(refreshToken);
    if (!claims)
        return;
    const QString jti = claims->value(QStringLiteral("jti")).toString();
    if (!jti.isEmpty())
        store.remove(refreshTokensCollection(), jti);
}

bool JwtTokens::endSessions(DemoStore &store, const QStringList &tokens)
{
    return store.changeTogether([&] {
        for (const QString &token : tokens) {
            const std::optional<QJsonObject> claims = verify(token);
            const QString session =
                claims ? claims->value(QStringLiteral("sid")).toString() : QString();
            // The access and refresh token of one sign-in share a "sid", so the lookup keeps the
            // second of them from inserting the same id again.
            if (session.isEmpty() || store.get(endedSessionsCollection(), session))
                continue;
            if (!store.insert(endedSessionsCollection(),
                              {{QStringLiteral("id"), session},
                               {QStringLiteral("userId"), claims->value(QStringLiteral("userId"))},
                               {QStringLiteral("endedAt"), QDateTime::currentSecsSinceEpoch()}}))
                return false;
        }
        return true;
    });
}

bool JwtTokens::sessionEnded(const DemoStore &store, const QJsonObject &claims)
{
    // Claims without a "sid" count as not ended.
    const QString session = claims.value(QStringLiteral("sid")).toString();
    return !session.isEmpty() && store.get(endedSessionsCollection(), session).has_value();
}

bool JwtTokens::revokeSessionsOf(DemoStore &store, const QString &userId)
{
    // Only refresh records go; access tokens already issued still verify until they expire, unless
    // endSessions ends their session.
    return store.removeWhere(refreshTokensCollection(), [&userId](const QJsonObject &token) {
        return DemoStore::idText(token.value(QStringLiteral("userId"))) == userId;
    });
}
