#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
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
    // record's "shopId" and "role". Both tokens carry the session's id ("sid"): sessionId when
    // given (a refresh keeps its session), else a new one. None when the store cannot record
    // the refresh token.
    static std::optional<Pair> issueSession(DemoStore &store, const QJsonObject &user,
                                            const QString &shopId = {}, const QString &role = {},
                                            const QString &sessionId = {});
    // Uses up a refresh token: verifies it and removes its record. The user id, or none when
    // the token is not valid, expired, or used before; `sessionId` gets the token's session.
    static std::optional<QString> consumeRefreshToken(DemoStore &store, const QString &refreshToken,
                                                      QString *sessionId = nullptr);
    // Forgets a refresh token (sign-out); unknown tokens are ignored.
    static void revokeRefreshToken(DemoStore &store, const QString &refreshToken);
    // Ends the sessions of the tokens given (sign-out): their access tokens, and any other
    // issued in the same session, are refused from now on. Tokens that do not verify are
    // ignored. False when the change was not saved.
    static bool endSessions(DemoStore &store, const QStringList &tokens);
    // Whether the session of these access-token claims was ended.
    static bool sessionEnded(const DemoStore &store, const QJsonObject &claims);
    // Forgets every refresh token of the user (a removed account, a reset password).
    static bool revokeSessionsOf(DemoStore &store, const QString &userId);

    static QString refreshTokensCollection() { return QStringLiteral("refreshTokens"); }
    static QString endedSessionsCollection() { return QStringLiteral("endedSessions"); }
};
