/*
 * Exchanges a refresh token for a new pair. The token yields the user and the session, the user
 * must still exist and be active, and the new pair is then issued for that same session.
 */
#include "auth/jwt_tokens.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "routes/routes.h"

// POST /auth/refresh {"refreshToken"}: a new access token and a new refresh token; the token
// sent is used up, so a second use is refused.
void registerTokenRoutes(DevServer &server, DemoStore &store)
{
    server.addRoute(
        HttpMethod::Post, QStringLiteral("/auth/refresh"), [&store](const DevRequest &request) {
            const QString refreshToken =
                request.json().value(QStringLiteral("refreshToken")).toString();
            // A missing member or one that isn't text reads as empty as well, and gets a field
            // error instead of the 401 below.
            if (refreshToken.isEmpty())
                return Envelope::validationFailed({{QStringLiteral("refreshToken"),
                                                    QStringLiteral("Refresh token is required")}});
            // Filled in by consumeRefreshToken and handed to issueSession further down, which ties
            // the new pair to the session of the old one.
            QString sessionId;
            const std::optional<QString> userId =
                JwtTokens::consumeRefreshToken(store, refreshToken, &sessionId);
            // One answer for a bad token and for an unusable account, so the caller can't tell
            // which it was.
            const auto refused = [] {
                return Envelope::error(401, QStringLiteral("Invalid or expired refresh token"));
            };
            if (!userId)
                return refused();
            // The account is read afresh, so a user deactivated since the token was issued gets no
            // new pair. A record without a status counts as active.
            const std::optional<QJsonObject> user = store.get(QStringLiteral("users"), *userId);
            if (!user || user->value(QStringLiteral("status")).toString(QStringLiteral("ACTIVE")) !=
                             u"ACTIVE")
                return refused();
            const std::optional<JwtTokens::Pair> pair =
                JwtTokens::issueSession(store, *user, {}, {}, sessionId);
            if (!pair)
                return Envelope::error(500, QStringLiteral("Could not store the session"));
            return Envelope::ok(QJsonObject{{QStringLiteral("accessToken"), pair->accessToken},
                                            {QStringLiteral("refreshToken"), pair->refreshToken}});
        });
}
