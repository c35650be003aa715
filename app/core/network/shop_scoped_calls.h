#pragma once

#include "core/network/api_response.h"
#include "core/network/failures.h"
#include "core/network/response_failures.h"
#include "platform/either.h"
#include "platform/http/http_request.h"

#include <QtGlobal>
#include <exception>
#include <optional>

class AuthLocalProvider;

// What the calls of the features that work in one shop share (the customer and credit books, the
// invoices, the purchases): every call names the session's active shop, and an answer that cannot
// be read is the service's fault.
namespace ShopScopedCalls {

// A request with the shop as "shopId".
HttpRequest request(const char *method, QString path, qint64 shopId, HttpBody body = {});
// Adds a list's "search": trimmed, percent-encoded so that "+", "&" and "#" reach the service as
// typed; nothing for a blank text.
void addSearch(HttpRequest &request, const QString &search);

// The session's active shop as a whole number; none without a session or a shop, or when the
// shop id is not a number. There is no fallback shop.
std::optional<qint64> activeShop(const AuthLocalProvider *session);
// A call refused because no shop is active: the text table's "no shop selected".
Failure noShopSelected();
// An answer that could not be read: the reason goes to the log, the user sees the service
// error text.
Failure unreadableAnswer(const std::exception &error);

// noShopSelected() as a repository's answer.
template <typename T> Either<Failure, T> noShop()
{
    return Either<Failure, T>::left(noShopSelected());
}

// An answered read's body read by `reader`; the read failure of a call that brought no body,
// the service error of a body that `reader` cannot read (it throws).
template <typename T, typename Body, typename Reader>
Either<Failure, T> readAnswer(const ApiResponse<Body> &response, const QString &fallback,
                              Reader reader)
{
    if (!response.success() || !response.body())
        return Either<Failure, T>::left(ResponseFailures::read(response, fallback));
    try {
        return Either<Failure, T>::right(reader(*response.body()));
    } catch (const std::exception &error) {
        return Either<Failure, T>::left(unreadableAnswer(error));
    }
}

// Whether a write's answer must say {"success": true}, or only must not say it failed.
enum class WriteVerdict { saysSuccess, notRefused };

// A write's answer read by `reader`: the write failure of a refused or unanswered call, the
// body's own message when it says it failed (or, with saysSuccess, when it does not say it
// succeeded), the service error of a body that `reader` cannot read (it throws).
template <typename T, typename Body, typename Reader>
Either<Failure, T> writeAnswer(const ApiResponse<Body> &response, const QString &fallback,
                               WriteVerdict verdict, Reader reader)
{
    if (!response.success())
        return Either<Failure, T>::left(ResponseFailures::write(response, fallback));
    const Body body = response.body().value_or(Body());
    if (std::optional<Failure> refused =
            ResponseFailures::refusedInBody(QJsonValue(body), fallback))
        return Either<Failure, T>::left(*refused);
    if (verdict == WriteVerdict::saysSuccess &&
        QJsonValue(body).toObject().value(u"success") != QJsonValue(true))
        return Either<Failure, T>::left(Failure::server(fallback));
    try {
        return Either<Failure, T>::right(reader(body));
    } catch (const std::exception &error) {
        return Either<Failure, T>::left(unreadableAnswer(error));
    }
}

// writeAnswer of a write that carries an idempotency key: a failure the service did not refuse
// is marked as one that may have been done (ResponseFailures::keyedWrite).
template <typename T, typename Body, typename Reader>
Either<Failure, T> keyedWriteAnswer(const ApiResponse<Body> &response, const QString &fallback,
                                    WriteVerdict verdict, Reader reader)
{
    Either<Failure, T> written = writeAnswer<T>(response, fallback, verdict, std::move(reader));
    if (written.isLeft())
        return Either<Failure, T>::left(
            ResponseFailures::keyedWrite(response.error(), written.leftValue()));
    return written;
}

} // namespace ShopScopedCalls
