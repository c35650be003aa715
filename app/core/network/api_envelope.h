#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

class HttpError;

// Readers of the service's JSON envelope {"success", "message", "data", "errors", "meta",
// "error"} and the classifiers of its errors. None of them throws on a body of the wrong shape.
namespace ApiEnvelope {

// The envelope's "data" when it is an object, else the body itself when it is an object; none
// for anything else.
std::optional<QJsonObject> unwrapData(const QJsonValue &body);
// The body's "message" turned to text when present and not empty.
std::optional<QString> extractApiMessage(const QJsonValue &body);
// The text to show for a failed call: "Unauthorized" for a device-check failure, else the
// validation summary, the body's "message", its "error", or the fallback.
QString extractErrorMessage(const HttpError &error,
                            const QString &fallback = QStringLiteral("Request failed"));
// Up to two distinct lines of a "Validation failed" body; "Unauthorized" when a device field
// failed; none when the body is not a validation failure.
std::optional<QString> validationSummary(const QJsonValue &body);
// One validation issue as a line ("Phone number: is required").
QString formatValidationIssue(const QString &field, const QString &message);

bool isUnauthorizedSecurityError(const HttpError &error);
// 401 "Invalid or expired token" whose body does not claim success.
bool isExpiredAccessTokenError(const HttpError &error);
// 403 "No access to this shop" or "Shop context required".
bool isShopAccessInvalidatingError(const HttpError &error);
QString shopAccessLogoutMessage(const HttpError &error);

// The request extra "session_error_handled": the error's message has been shown.
void markSessionErrorHandled(HttpError &error);
bool wasSessionErrorHandled(const HttpError &error);

} // namespace ApiEnvelope

// The message of an error body.
struct ErrorResponse
{
    std::optional<QString> message;

    static ErrorResponse fromJson(const QJsonValue &json);
    QJsonObject toJson() const;
    bool operator==(const ErrorResponse &) const = default;
};
