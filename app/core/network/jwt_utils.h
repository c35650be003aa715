#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// Reads the claims of a JSON Web Token without checking its signature (the service does that).
class JwtUtils
{
public:
    // The middle part decoded (base64url, missing "=" accepted) as a JSON object; none when the
    // token does not have three parts or the part is not a JSON object.
    static std::optional<QJsonObject> payloadFromToken(const QString &token);
    // "exp" as an integer or a text of digits, in seconds since the epoch.
    static std::optional<QDateTime> expiryFromToken(const QString &token);
    // The claim as text; none when absent or empty.
    static std::optional<QString> claimFromToken(const QString &token, const QString &claim);
    // Expired when now plus the leeway is after the expiry; a token without expiry is expired.
    // The leeway is 20 % of the lifetime ("exp" - "iat") clamped to 1..60 s; 60 s when "iat" is
    // missing or the lifetime is shorter than one second.
    static bool isExpired(const QString &token);
    static bool isExpiredAt(const QString &token, const QDateTime &now);
    // The leeway in milliseconds for a token's claims.
    static qint64 leewayMs(const QJsonObject &payload, qint64 expirySeconds);
};
