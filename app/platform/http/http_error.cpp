/*
 * Carries a failed call as an exception, with the request and any answer kept beside the message.
 * The text flows one way, from typeName through describe to what, so all three agree on the
 * wording.
 */
#include "platform/http/http_error.h"

HttpError::HttpError(HttpErrorType type, HttpRequest request, QString message, QString cause,
                     std::optional<HttpResponse> response)
    : type(type)
    , request(std::move(request))
    , response(std::move(response))
    , message(std::move(message))
    , cause(std::move(cause))
{
}

std::optional<int> HttpError::statusCode() const
{
    // Status 0 is the default of HttpResponse, so it counts as having no status.
    if (!response || response->statusCode == 0)
        return std::nullopt;
    return response->statusCode;
}

QJsonValue HttpError::responseData() const
{
    return response ? response->data : QJsonValue(QJsonValue::Undefined);
}

QString HttpError::typeName(HttpErrorType type)
{
    switch (type) {
    case HttpErrorType::connectionTimeout:
        return QStringLiteral("connectionTimeout");
    case HttpErrorType::sendTimeout:
        return QStringLiteral("sendTimeout");
    case HttpErrorType::receiveTimeout:
        return QStringLiteral("receiveTimeout");
    case HttpErrorType::badCertificate:
        return QStringLiteral("badCertificate");
    case HttpErrorType::badResponse:
        return QStringLiteral("badResponse");
    case HttpErrorType::cancel:
        return QStringLiteral("cancel");
    case HttpErrorType::connectionError:
        return QStringLiteral("connectionError");
    case HttpErrorType::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

QString HttpError::describe() const
{
    // Both arguments go in at once, so a "%1" inside the message stays as it is.
    return QStringLiteral("HttpError [%1]: %2").arg(typeName(type), message);
}

const char *HttpError::what() const noexcept
{
    // The bytes live in a member because the returned pointer must outlive this call; the next
    // what() replaces them.
    m_what = describe().toUtf8();
    return m_what.constData();
}
