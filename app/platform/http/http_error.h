#pragma once

#include "platform/http/http_request.h"
#include "platform/http/http_response.h"
#include "platform/state/expected_failure.h"

#include <QByteArray>
#include <QString>
#include <exception>
#include <optional>

enum class HttpErrorType {
    connectionTimeout, // no connection within the connect time-out
    sendTimeout,       // the body could not be sent within the receive time-out
    receiveTimeout,    // connected, but the answer stalled longer than the receive time-out
    badCertificate,    // TLS refused: the certificate or its pin did not match
    badResponse,       // an answer with a status outside 200..299
    cancel,            // aborted by the caller
    connectionError,   // no answer at connection level: refused, host unknown, dropped
    unknown            // anything else, including a request an interceptor rejected
};

// The transport error of a call: what was asked, the answer when there was one, a message and
// the underlying cause. Thrown by HttpClient.
class HttpError : public std::exception, public ExpectedFailure
{
public:
    HttpError() = default;
    HttpError(HttpErrorType type, HttpRequest request, QString message, QString cause = {},
              std::optional<HttpResponse> response = std::nullopt);

    HttpErrorType type = HttpErrorType::unknown;
    HttpRequest request;
    std::optional<HttpResponse> response;
    QString message; // what happened, in one line
    QString cause;   // the underlying error's text, when there was one

    // The call got no answer at connection level (refused, unknown host, dropped before an
    // answer, connect time-out): the machine is offline or the service unreachable.
    bool isConnectionFailure() const
    {
        return type == HttpErrorType::connectionError || type == HttpErrorType::connectionTimeout;
    }
    std::optional<int> statusCode() const;
    // The parsed answer body; undefined without an answer.
    QJsonValue responseData() const;

    static QString typeName(HttpErrorType type);
    // "HttpError [<type>]: <message>"
    QString describe() const;
    const char *what() const noexcept override;

private:
    mutable QByteArray m_what;
};
