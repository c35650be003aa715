#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <chrono>
#include <optional>

class DemoStore;

// The stand-in's tokens: HS256 JSON Web Tokens with "iat" and "exp" in seconds since the epoch.
// Access tokens carry "typ" "access", "userId", "role" and, when the user acts in a shop,
// "shopId". Refresh tokens carry "typ" "refresh", "userId" and a "jti" that is recorded in the
// store's "refreshTokens" collection: a refresh token is good for one use only.
class JwtTokens
{
public:
    struct Settings
    {
        QByteArray secret;
        std::chrono::seconds accessLifetime{15 * 60};
        std::chrono::seconds refreshLifetime{30 * 24 * 60 * 60};
    };
    struct Pair
    {
        QString accessToken;
        QString refreshToken;
    };

    // The signing secret used when the configuration names none. Development only.
    static QByteArray defaultSecret();
    // Process-wide settings. Defaults: QUILLO_DEVSERVER_JWT_SECRET (else the default secret),
    // QUILLO_DEVSERVER_ACCESS_TTL and QUILLO_DEVSERVER_REFRESH_TTL in seconds.
    static Settings settings();
    // Tests shorten the lifetimes here; resetSettings() restores the defaults.
    static void setSettings(const Settings &settings);
    static void resetSettings();

    // A signed token of the claims, with "iat" now and "exp" now + lifetime (negative
    // lifetimes give tokens that are already expired).
    static QString sign(QJsonObject claims, std::chrono::seconds lifetime);
    // The claims of a token signed with the current secret whose "exp" lies in the future.
    static std::optional<QJsonObject> verify(const QString &token);

    // A new access token for the user record and a new, recorded refresh token. shopId and
    // role, when given, are the shop the user acts in and the role there; otherwise the
    // record's "shopId" and "role". None when the store cannot record the refresh token.
    static std::optional<Pair> issueSession(DemoStore &store, const QJsonObject &user,
                                            const QString &shopId = {}, const QString &role = {});
    // Uses up a refresh token: verifies it and removes its record. The user id, or none when
    // the token is not valid, expired, or used before.
    static std::optional<QString> consumeRefreshToken(DemoStore &store,
                                                      const QString &refreshToken);
    // Forgets a refresh token (sign-out); unknown tokens are ignored.
    static void revokeRefreshToken(DemoStore &store, const QString &refreshToken);

    static QString refreshTokensCollection() { return QStringLiteral("refreshTokens"); }
};
