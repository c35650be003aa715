/*
 * Checks how JwtUtils reads claims from a token, how much leeway it grants before expiry and when
 * it calls a token expired. The tests build tokens by placing a chosen payload between a fixed
 * first and last part, so the results depend on the payload alone and not on a matching signature.
 * The moment to compare with is passed in, which keeps the system clock out of it. Most checks run
 * as tables of cases, with the case name or payload traced on failure.
 */
#include "core/network/jwt_utils.h"

#include <QJsonDocument>
#include <gtest/gtest.h>
#include <limits>

namespace {
// Takes raw bytes so that payloads which are no JSON object, or no JSON at all, can be wrapped as
// well. Trailing equals signs are left out unless padded is set.
QString tokenWith(const QByteArray &payloadJson, bool padded = false)
{
    QByteArray::Base64Options encoding = QByteArray::Base64UrlEncoding;
    if (!padded)
        encoding |= QByteArray::OmitTrailingEquals;
    return QStringLiteral("eyJhbGciOiJIUzI1NiJ9.") +
           QString::fromLatin1(payloadJson.toBase64(encoding)) + QStringLiteral(".c2ln");
}

QString tokenWith(const QJsonObject &claims)
{
    return tokenWith(QJsonDocument(claims).toJson(QJsonDocument::Compact));
}

// A fixed moment from which the expiry times are counted.
const QDateTime jwtTestNow = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
} // namespace

TEST(JwtUtils, LeewayIsAFifthOfTheLifetimeClampedToOneToSixtySeconds)
{
    struct Case
    {
        const char *name;
        std::optional<qint64> lifetimeSeconds; // none: no "iat"
        qint64 expectedLeewayMs;
    };
    // 120 s gives 24 s. 900 s would give 180 s and is cut to 60 s, while 3 s would give 0.6 s and
    // is raised to 1 s. A lifetime that is zero, negative or unknown gets the full 60 s, not the
    // minimum.
    const QList<Case> cases = {
        {"15 minutes", 900, 60000},      {"5 minutes", 300, 60000},
        {"2 minutes", 120, 24000},       {"10 seconds", 10, 2000},
        {"3 seconds", 3, 1000},          {"1 second", 1, 1000},
        {"zero lifetime", 0, 60000},     {"negative lifetime", -5, 60000},
        {"no iat", std::nullopt, 60000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the distance between "iat" and "exp" matters for the leeway: at 900 s, "iat" even
        // lies 100 s after the test's now.
        const qint64 exp = jwtTestNow.toSecsSinceEpoch() + 1000;
        QJsonObject claims{{QStringLiteral("exp"), exp}};
        if (c.lifetimeSeconds)
            claims.insert(QStringLiteral("iat"), exp - *c.lifetimeSeconds);
        EXPECT_EQ(JwtUtils::leewayMs(claims, exp), c.expectedLeewayMs);

        // Expired exactly from expiry minus the leeway on.
        const QString token = tokenWith(claims);
        const QDateTime expiry = QDateTime::fromSecsSinceEpoch(exp, Qt::UTC);
        // The boundary itself still counts as valid. With a leeway of 24000 ms the token is good
        // at 24000 ms before expiry and expired at 23999 ms before it.
        EXPECT_FALSE(JwtUtils::isExpiredAt(token, expiry.addMSecs(-c.expectedLeewayMs)));
        EXPECT_TRUE(JwtUtils::isExpiredAt(token, expiry.addMSecs(-c.expectedLeewayMs + 1)));
    }
}

TEST(JwtUtils, OutOfRangeNumbersFallBackInsteadOfOverflowing)
{
    struct Case
    {
        const char *name;
        QByteArray payload;
        qint64 exp;
    };
    // -9.3e15 s fits into 64 bits, but times 1000 it is -9.3e18, below the smallest qint64 of
    // about -9.22e18. In the last case the subtraction of "iat" from "exp" would overflow. Each
    // falls back to 60 s.
    const QList<Case> leeway = {
        {"smallest iat", R"({"iat":-9223372036854775808})", 2000000000},
        {"iat whose milliseconds overflow", R"({"iat":-9.3e15})", 2000000000},
        {"iat beyond 64 bits", R"({"iat":1e308})", 2000000000},
        {"largest exp, smallest iat", R"({"iat":-9223372036854775808})",
         std::numeric_limits<qint64>::max()},
    };
    for (const Case &c : leeway) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JwtUtils::leewayMs(QJsonDocument::fromJson(c.payload).object(), c.exp), 60000);
    }
    // The largest qint64 is a valid number of seconds but has no value in milliseconds, whether
    // written as number or as text. Such a token has no expiry and therefore counts as expired.
    for (const QByteArray &payload :
         {QByteArray(R"({"exp":1e308})"), QByteArray(R"({"exp":-1e308})"),
          QByteArray(R"({"exp":9223372036854775807})"),
          QByteArray(R"({"exp":"9223372036854775807"})")}) {
        SCOPED_TRACE(payload.constData());
        EXPECT_EQ(JwtUtils::expiryFromToken(tokenWith(payload)), std::nullopt);
        EXPECT_TRUE(JwtUtils::isExpiredAt(tokenWith(payload), jwtTestNow));
    }
}

TEST(JwtUtils, ReadsClaimsFromTheMiddlePart)
{
    // Equals 1700003600, the number written out in the padded case below.
    const qint64 exp = jwtTestNow.toSecsSinceEpoch() + 3600;
    struct Case
    {
        const char *name;
        QString token;
        bool hasPayload;
        std::optional<qint64> expiry;
    };
    // Payload and expiry are judged apart: a payload may be readable and still give no expiry. A
    // fractional "exp" is refused, not rounded, and an array is valid JSON but not a set of
    // claims.
    const QList<Case> cases = {
        {"integer exp", tokenWith(QJsonObject{{QStringLiteral("exp"), exp}}), true, exp},
        {"exp as text of digits",
         tokenWith(QJsonObject{{QStringLiteral("exp"), QString::number(exp)}}), true, exp},
        {"padded base64", tokenWith(QByteArrayLiteral("{\"exp\":1700003600}"), true), true,
         1700003600},
        {"fractional exp", tokenWith(QJsonObject{{QStringLiteral("exp"), 12.5}}), true,
         std::nullopt},
        {"no exp", tokenWith(QJsonObject{{QStringLiteral("role"), QStringLiteral("SELLER")}}), true,
         std::nullopt},
        {"two parts", QStringLiteral("a.b"), false, std::nullopt},
        {"not base64", QStringLiteral("a.%%%.c"), false, std::nullopt},
        {"array payload", tokenWith(QByteArrayLiteral("[1,2]")), false, std::nullopt},
        {"not JSON", tokenWith(QByteArrayLiteral("hello")), false, std::nullopt},
        {"empty", QString(), false, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JwtUtils::payloadFromToken(c.token).has_value(), c.hasPayload);
        const auto expiry = JwtUtils::expiryFromToken(c.token);
        EXPECT_EQ(expiry ? std::optional<qint64>(expiry->toSecsSinceEpoch()) : std::nullopt,
                  c.expiry);
        if (!c.expiry) {
            EXPECT_TRUE(JwtUtils::isExpiredAt(c.token, jwtTestNow)) << "without expiry: expired";
        }
    }

    const QString token = tokenWith(
        QJsonObject{{QStringLiteral("shopId"), 12}, {QStringLiteral("role"), QStringLiteral("")}});
    // Numbers come back as text, and an empty text is treated like a missing claim.
    EXPECT_EQ(JwtUtils::claimFromToken(token, QStringLiteral("shopId")), QStringLiteral("12"));
    EXPECT_EQ(JwtUtils::claimFromToken(token, QStringLiteral("role")), std::nullopt);
    EXPECT_EQ(JwtUtils::claimFromToken(token, QStringLiteral("missing")), std::nullopt);
}
