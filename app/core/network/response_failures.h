#pragma once

#include "core/network/api_response.h"
#include "core/network/failures.h"

#include <QJsonValue>
#include <QString>
#include <optional>

// How a repository turns a remote call that did not give what it asked for into a Failure.
namespace ResponseFailures {

// A call the client never made (an empty id, an unreadable file): its own reason.
std::optional<Failure> unsent(const std::optional<HttpError> &error);
// The error model's text of a call that got no verdict: no answer ("error_network"), a fault
// of the service (5xx) or an answer without a body ("error_server"). None when the service
// answered with a refusal.
std::optional<Failure> noVerdict(const std::optional<HttpError> &error, int statusCode,
                                 bool hasBody);
// Whether a keyed write's failed answer is the service's own refusal of the write: 400, 403, 409
// or 422 with its "message" as text. Anything else (no answer, a 5xx, a gateway's 408, 425 or 429,
// an answer that does not read) may hide a write the service did: the caller keeps the key,
// says so and reads the record again before anything is sent anew.
bool refusesKeyedWrite(const HttpError &error);
// Whether the service refused a keyed write because the key was sent before with other details:
// 422 "This request was already sent with other details ...". The earlier attempt went through.
bool refusesKeySentBefore(const HttpError &error);
// That refusal as the failure to tell, in the language shown ("error_earlier_attempt_done"):
// marked as one that may have been done, so the caller reads the record again.
Failure earlierAttemptDone();
// A keyed write's failure as `failure` tells it, marked as one that may have been done unless
// `error` is the service's refusal of the write (a failed answer read as success has none); the
// refusal of a key sent before with other details is earlierAttemptDone().
Failure keyedWrite(const std::optional<HttpError> &error, Failure failure);
// A refused read: the service's "message" when it is text; else the error model's text when the
// service gave no verdict (never "not found" for a call that got no answer); else the fallback.
Failure read(const std::optional<HttpError> &error, int statusCode, const QJsonValue &body,
             const QString &fallback);
// A failed write: the error model's offline text when no answer came; else the validation
// summary, "message" or "error" of the answer, else the fallback.
Failure write(const std::optional<HttpError> &error,
              const QString &fallback = QStringLiteral("Request failed"));
// An answered call whose body says it failed ({"success": false} or {"status": false}): the
// body's "message", else its "error", else the fallback. None when the body does not say so.
std::optional<Failure> refusedInBody(const QJsonValue &body, const QString &fallback);

template <typename T> Failure read(const ApiResponse<T> &response, const QString &fallback)
{
    return read(response.error(), response.statusCode(),
                response.body() ? QJsonValue(*response.body()) : QJsonValue(), fallback);
}

template <typename T>
Failure write(const ApiResponse<T> &response,
              const QString &fallback = QStringLiteral("Request failed"))
{
    return write(response.error(), fallback);
}

} // namespace ResponseFailures
