/*
 * Decodes a token's payload and answers questions about it, keeping no state between calls. Each
 * public reader starts again from the token text through payloadFromToken, so a token that does
 * not decode ends as "none", and isExpiredAt turns that into "expired". The expiry check compares
 * the current time, moved forward by a leeway that scales with the token's lifetime, so a token
 * about to run out is given up early.
 */
#include "core/network/jwt_utils.h"

#include "core/utils/json_reader.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringDecoder>
#include <QtNumeric>
#include <algorithm>
#include <cmath>
#include <limits>

std::optional<QJsonObject> JwtUtils::payloadFromToken(const QString &token)
{
    // Empty parts are kept by split, so "a.b." still counts as three parts; the signature text is
    // not looked at.
    const QStringList parts = token.split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    // A character outside Latin-1 becomes "?", which is not in the base64url alphabet, so the
    // abort option rejects it instead of skipping it.
    const auto decoded = QByteArray::fromBase64Encoding(
        parts.at(1).toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(*decoded);
    if (utf8.hasError())
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QDateTime> JwtUtils::expiryFromToken(const QString &token)
{
    const std::optional<QJsonObject> payload = payloadFromToken(token);
    if (!payload)
        return std::nullopt;
    // A whole number of seconds that QDateTime can hold in milliseconds.
    const std::optional<qint64> seconds = Json::integer(payload->value(QStringLiteral("exp")));
    // Seconds beyond this bound would overflow when QDateTime turns them into milliseconds.
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 1000;
    if (!seconds || *seconds > limit || *seconds < -limit)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(*seconds, Qt::UTC);
}

std::optional<QString> JwtUtils::claimFromToken(const QString &token, const QString &claim)
{
    const std::optional<QJsonObject> payload = payloadFromToken(token);
    if (!payload)
        return std::nullopt;
    const std::optional<QString> text = Json::optionalText(payload->value(claim));
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

qint64 JwtUtils::leewayMs(const QJsonObject &payload, qint64 expirySeconds)
{
    constexpr qint64 fallbackMs = 60000;
    constexpr qint64 minimumMs = 1000;
    const QJsonValue iat = payload.value(QStringLiteral("iat"));
    // Only a JSON number is used here; an "iat" written as text gets the fallback, although "exp"
    // may be text.
    if (!iat.isDouble())
        return fallbackMs;
    const std::optional<qint64> issuedSeconds = Json::integer(iat);
    qint64 lifetimeSeconds = 0;
    qint64 lifetimeMs = 0;
    if (!issuedSeconds || qSubOverflow(expirySeconds, *issuedSeconds, &lifetimeSeconds) ||
        qMulOverflow(lifetimeSeconds, qint64{1000}, &lifetimeMs) || lifetimeMs < 1000)
        return fallbackMs;
    // A lifetime of 60 s gives 12 s; 2 s gives 400 ms, raised to 1 s; 900 s gives 180 s, cut to 60
    // s.
    const qint64 fifth = std::llround(static_cast<double>(lifetimeMs) * 0.2);
    return std::clamp(fifth, minimumMs, fallbackMs);
}

bool JwtUtils::isExpiredAt(const QString &token, const QDateTime &now)
{
    const std::optional<QDateTime> expiry = expiryFromToken(token);
    if (!expiry)
        return true;
    const qint64 leeway =
        leewayMs(payloadFromToken(token).value_or(QJsonObject()), expiry->toSecsSinceEpoch());
    // The comparison is strict: with iat 940 and exp 1000 the leeway is 12 s, so the token still
    // holds at 988 and is expired one millisecond later.
    return now.addMSecs(leeway) > *expiry;
}

bool JwtUtils::isExpired(const QString &token)
{
    return isExpiredAt(token, QDateTime::currentDateTimeUtc());
}
