/*
 * Exercises token signing, the refresh route and the request check against a running development
 * server. Tokens are made directly through the static JwtTokens calls, then either verified in
 * place or sent over HTTP, so both sides must use the same settings. Those settings are shared by
 * the tests, which is why the fixture resets them as each test ends. Sessions are recorded in the
 * fixture's store, and the order of the refresh calls matters: a token that has been exchanged
 * once must fail the next time.
 */
#include "auth/jwt_tokens.h"
#include "auth/request_auth.h"
#include "devserver/http_probe.h"
#include "envelope.h"
#include "testing/dev_server_fixture.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {
// Reads the middle part of a token without checking its signature, so a test can look at claims
// separately from verification. A text with no second part gives an empty object, because value(1)
// then returns an empty string.
QJsonObject jwtTestClaims(const QString &token)
{
    const QList<QString> parts = token.split(u'.');
    return QJsonDocument::fromJson(
               QByteArray::fromBase64(parts.value(1).toLatin1(), QByteArray::Base64UrlEncoding))
        .object();
}

struct JwtTokensTest : ::testing::Test
{
    // Runs even when an ASSERT ends a test early, so a changed secret or lifetime does not reach
    // the next test.
    ~JwtTokensTest() override { JwtTokens::resetSettings(); }

    QByteArray refreshBody(const QString &token)
    {
        return QJsonDocument(QJsonObject{{QStringLiteral("refreshToken"), token}})
            .toJson(QJsonDocument::Compact);
    }

    DevServerFixture fixture;
    // Must stay below the fixture: members are built in order of declaration, and this one needs
    // the fixture's base URL.
    HttpProbe probe{fixture.baseUrl()};
};
} // namespace

TEST_F(JwtTokensTest, SignedTokensVerifyUntilTheyExpire)
{
    const QString token = JwtTokens::sign({{QStringLiteral("userId"), QStringLiteral("3")}},
                                          std::chrono::seconds(60));
    const auto claims = JwtTokens::verify(token);
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->value(QStringLiteral("userId")), QStringLiteral("3"));
    // Compares the two claims with each other rather than with the clock, so a slow run cannot
    // change the result.
    EXPECT_EQ(claims->value(QStringLiteral("exp")).toInteger() -
                  claims->value(QStringLiteral("iat")).toInteger(),
              60);

    QString tampered = token;
    // Swaps one signature character for a different one: an A becomes B, anything else becomes A.
    // The last character is avoided because in Base64 it can hold spare bits that a decoder may
    // ignore.
    tampered[tampered.size() - 2] = tampered.at(tampered.size() - 2) == u'A' ? u'B' : u'A';
    const QStringList parts = token.split(u'.');
    // Joins the header and signature of the good token to a new payload for user 1. The expiry
    // lies far in the future, so only the signature can give the forgery away.
    const QString forgedPayload =
        parts.at(0) + u'.' +
        QString::fromLatin1(
            QJsonDocument(QJsonObject{{QStringLiteral("userId"), QStringLiteral("1")},
                                      {QStringLiteral("exp"), qint64(4102444800)}})
                .toJson(QJsonDocument::Compact)
                .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)) +
        u'.' + parts.at(2);
    // Besides the two altered tokens, this covers a text of two parts, an empty one, and a
    // properly signed token whose lifetime of -1 second means it has expired at birth.
    for (const QString &bad : {tampered, forgedPayload, QStringLiteral("a.b"), QString(),
                               JwtTokens::sign({}, std::chrono::seconds(-1))})
        EXPECT_FALSE(JwtTokens::verify(bad)) << qPrintable(bad);

    JwtTokens::setSettings({.secret = "another secret"});
    EXPECT_FALSE(JwtTokens::verify(token)) << "signed with another secret";
}

TEST_F(JwtTokensTest, RefreshRotatesAndRefusesAUsedToken)
{
    // The 3 second lifetime returns below as the difference between exp and iat, which shows that
    // issueSession uses the setting.
    JwtTokens::setSettings({.secret = {}, .accessLifetime = std::chrono::seconds(3)});
    const auto user = fixture.store().get(QStringLiteral("users"), QStringLiteral("2"));
    const auto session = JwtTokens::issueSession(fixture.store(), *user);
    ASSERT_TRUE(session);
    const QJsonObject access = jwtTestClaims(session->accessToken);
    EXPECT_EQ(access.value(QStringLiteral("role")), QStringLiteral("SHOP_MANAGER"));
    EXPECT_EQ(access.value(QStringLiteral("shopId")), QStringLiteral("1"));
    EXPECT_EQ(access.value(QStringLiteral("exp")).toInteger() -
                  access.value(QStringLiteral("iat")).toInteger(),
              3);

    const ProbeReply first =
        probe.fetch("POST", QStringLiteral("auth/refresh"), refreshBody(session->refreshToken));
    ASSERT_EQ(first.status, 200);
    const QJsonObject data = first.json().value(QStringLiteral("data")).toObject();
    EXPECT_TRUE(JwtTokens::verify(data.value(QStringLiteral("accessToken")).toString()));
    const QString rotated = data.value(QStringLiteral("refreshToken")).toString();
    EXPECT_NE(rotated, session->refreshToken);

    // Sends exactly the same body as the first exchange, so the only difference is that the token
    // has been used.
    const ProbeReply replay =
        probe.fetch("POST", QStringLiteral("auth/refresh"), refreshBody(session->refreshToken));
    EXPECT_EQ(replay.status, 401);
    EXPECT_EQ(replay.json().value(QStringLiteral("success")), false);

    // An access token is no refresh token; a revoked one is refused; the rotated one works.
    EXPECT_EQ(probe
                  .fetch("POST", QStringLiteral("auth/refresh"),
                         refreshBody(data.value(QStringLiteral("accessToken")).toString()))
                  .status,
              401);
    // A body without the token is a malformed request and answers 422, while a token that is
    // present but refused answers 401.
    EXPECT_EQ(probe.fetch("POST", QStringLiteral("auth/refresh"), "{}").status, 422);
    // A second session for the same user is revoked so that the rotated token, used last, also
    // shows that neither the replay nor this revocation ended the first session.
    const auto other = JwtTokens::issueSession(fixture.store(), *user);
    JwtTokens::revokeRefreshToken(fixture.store(), other->refreshToken);
    EXPECT_EQ(probe.fetch("POST", QStringLiteral("auth/refresh"), refreshBody(other->refreshToken))
                  .status,
              401);
    EXPECT_EQ(probe.fetch("POST", QStringLiteral("auth/refresh"), refreshBody(rotated)).status,
              200);

    // Rotation survives a restart of the service.
    const auto kept = JwtTokens::issueSession(fixture.store(), *user);
    ASSERT_TRUE(fixture.restart());
    EXPECT_EQ(
        probe.fetch("POST", QStringLiteral("auth/refresh"), refreshBody(kept->refreshToken)).status,
        200);
}

TEST_F(JwtTokensTest, RequestAuthChecksTokenAndShop)
{
    // The guard comes first in the handler: a failed check returns its own reply, and the user id
    // is read only after it has passed.
    fixture.server().addRoute(
        HttpMethod::Get, QStringLiteral("/guarded"), [this](const DevRequest &request) {
            const auto auth =
                RequestAuth::check(request, fixture.store(), RequestAuth::ShopScope::ifPresent);
            if (!auth)
                return auth.failure();
            return Envelope::ok(QJsonObject{{QStringLiteral("user"), auth.userId()}});
        });
    const auto manager = fixture.store().get(QStringLiteral("users"), QStringLiteral("2"));
    const auto session = JwtTokens::issueSession(fixture.store(), *manager);
    const QByteArray bearer = "Bearer " + session->accessToken.toLatin1();
    // Signed with the current secret and carrying the access type and a user id, so that its age
    // is what gets it refused.
    const QByteArray expired =
        "Bearer " + JwtTokens::sign({{QStringLiteral("typ"), QStringLiteral("access")},
                                     {QStringLiteral("userId"), QStringLiteral("2")}},
                                    std::chrono::seconds(-5))
                        .toLatin1();

    struct Case
    {
        const char *name;
        QByteArray authorization;
        QByteArray shop;
        int status;
        // Left empty when the reply's message is not to be compared.
        QString message;
    };
    // Problems with the token answer 401 and problems with the shop 403. The manager belongs to
    // shop 1, so shop 2 is refused, and shop 99 gets the same words, which do not reveal whether a
    // shop exists.
    const QList<Case> cases = {
        {"valid, own shop", bearer, "1", 200, {}},
        {"valid, no shop header", bearer, {}, 200, {}},
        {"no header", {}, "1", 401, QStringLiteral("Missing or invalid authorization header")},
        {"not bearer", "Basic abc", "1", 401,
         QStringLiteral("Missing or invalid authorization header")},
        {"expired", expired, "1", 401, QStringLiteral("Invalid or expired token")},
        {"refresh token as access token", "Bearer " + session->refreshToken.toLatin1(), "1", 401,
         QStringLiteral("Invalid or expired token")},
        {"other shop", bearer, "2", 403, QStringLiteral("No access to this shop")},
        {"unknown shop", bearer, "99", 403, QStringLiteral("No access to this shop")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The path is appended as plain text, so the base URL has to end in a slash for this to
        // reach the guarded route.
        QNetworkRequest request(QUrl(fixture.baseUrl().toString() + QStringLiteral("guarded")));
        // An empty value leaves the header out altogether, which is how the cases without a header
        // are made.
        if (!c.authorization.isEmpty())
            request.setRawHeader("Authorization", c.authorization);
        if (!c.shop.isEmpty())
            request.setRawHeader("x-shop-id", c.shop);
        // A new network manager for each case. It hides the user record of the same name declared
        // above the loop.
        QNetworkAccessManager manager;
        const ProbeReply reply = HttpProbe::wait(manager.get(request));
        EXPECT_EQ(reply.status, c.status);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(reply.json().value(QStringLiteral("message")).toString(), c.message);
        }
    }
}
