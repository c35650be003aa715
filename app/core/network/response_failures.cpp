/*
 * Turns failed calls into a Failure by trying explanations in a fixed order, the most specific
 * first and the caller's fallback last. Reads and writes both begin with unsent, then differ in
 * how they weigh a missing answer against the answer's own text. Keyed writes take a Failure that
 * is already built and only settle whether the write may have been done.
 */
#include "core/network/response_failures.h"

#include "core/localization/app_localizations.h"
#include "core/network/api_envelope.h"

namespace ResponseFailures {

std::optional<Failure> unsent(const std::optional<HttpError> &error)
{
    if (error && !error->response && error->type == HttpErrorType::unknown)
        return Failure::network(error->message);
    return std::nullopt;
}

std::optional<Failure> noVerdict(const std::optional<HttpError> &error, int statusCode,
                                 bool hasBody)
{
    if (error && !error->response)
        return Failure::network(AppLocalizations::tr(QStringLiteral("error_network")));
    // A call without an error object was answered and still judged failed, so it counts as the
    // service's fault. A 404 with a body falls through to none, leaving the wording to the caller.
    if (!error || statusCode >= 500 || !hasBody)
        return Failure::server(AppLocalizations::tr(QStringLiteral("error_server")));
    return std::nullopt;
}

bool refusesKeyedWrite(const HttpError &error)
{
    if (!error.response)
        return false;
    switch (error.statusCode().value_or(0)) {
    case 400:
    case 403:
    case 409:
    case 422:
        break;
    default:
        return false;
    }
    const QJsonValue message = error.responseData().toObject().value(u"message");
    // A 409 with a blank or non-text message is not taken as a refusal, so keyedWrite keeps the
    // write marked as possibly done.
    return message.isString() && !message.toString().trimmed().isEmpty();
}

bool refusesKeySentBefore(const HttpError &error)
{
    if (!error.response || error.statusCode().value_or(0) != 422)
        return false;
    const QJsonValue message = error.responseData().toObject().value(u"message");
    // The match depends on the service's exact English wording; any other 422 text is handled as a
    // plain refusal.
    return message.toString().startsWith(u"This request was already sent with other details");
}

Failure earlierAttemptDone()
{
    Failure failure = Failure::server(AppLocalizations::tr(QStringLiteral("error_earlier_attempt_done")));
    failure.mayBeDone = true;
    failure.earlierAttemptDone = true;
    return failure;
}

Failure keyedWrite(const std::optional<HttpError> &error, Failure failure)
{
    // Must come first: this 422 also passes refusesKeyedWrite, which would mark the write as not
    // done although an earlier attempt went through.
    if (error && refusesKeySentBefore(*error))
        return earlierAttemptDone();
    failure.mayBeDone = !error || !refusesKeyedWrite(*error);
    return failure;
}

Failure read(const std::optional<HttpError> &error, int statusCode, const QJsonValue &body,
             const QString &fallback)
{
    if (std::optional<Failure> notSent = unsent(error))
        return *notSent;
    // Looked at before noVerdict, so a 500 that carries a message shows that message instead of
    // the general server text.
    const QJsonValue text = body.toObject().value(u"message");
    if (text.isString() && !text.toString().isEmpty())
        return Failure::server(text.toString());
    if (std::optional<Failure> unanswered =
            noVerdict(error, statusCode, !body.isUndefined() && !body.isNull()))
        return *unanswered;
    return Failure::server(fallback);
}

Failure write(const std::optional<HttpError> &error, const QString &fallback)
{
    if (std::optional<Failure> notSent = unsent(error))
        return *notSent;
    if (error && !error->response)
        return Failure::network(AppLocalizations::tr(QStringLiteral("error_network")));
    if (error)
        return Failure::server(ApiEnvelope::extractErrorMessage(*error, fallback));
    return Failure::server(fallback);
}

std::optional<Failure> refusedInBody(const QJsonValue &body, const QString &fallback)
{
    const QJsonObject object = body.toObject();
    // Only a literal false counts; an absent member, 0 or "false" does not, and a body that is no
    // object gives none.
    if (object.value(u"success") != QJsonValue(false) &&
        object.value(u"status") != QJsonValue(false))
        return std::nullopt;
    for (const QStringView key : {u"message", u"error"}) {
        const QJsonValue text = object.value(key);
        if (text.isString() && !text.toString().trimmed().isEmpty())
            return Failure::server(text.toString());
    }
    return Failure::server(fallback);
}

} // namespace ResponseFailures
