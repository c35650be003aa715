#pragma once

#include "platform/http/http_error.h"
#include "platform/http/http_response.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>
#include <type_traits>

// Reading an answer body as the type a data source expects. False when it is not one.
namespace ApiBody {
bool read(const QJsonValue &data, QJsonValue *out);
bool read(const QJsonValue &data, QJsonObject *out);
bool read(const QJsonValue &data, QJsonArray *out);
bool read(const QJsonValue &data, QString *out);
// Parses JSON text; false (and a debug line) when it does not parse.
bool decodeText(const QString &text, QJsonValue *out);
// The debug lines of ApiResponse's constructors (bodies are summarised, never written).
void logDecodeFailure(const QString &reason);
void logCastFailure(const QString &reason);
void logFailure(const HttpError &error);
} // namespace ApiBody

// The result of every remote call: success with the body read as T (or none), or a failure
// carrying the transport error (and the error answer's body when it is a T).
template <typename T> class ApiResponse
{
public:
    // success true; body from the answer: a T as is, JSON text decoded, anything else none.
    static ApiResponse success(const HttpResponse &response)
    {
        ApiResponse result;
        result.m_success = true;
        result.m_statusCode = response.statusCode;
        result.m_body = bodyOf(response.data);
        return result;
    }

    // success true; body is the given, already unwrapped value when it is a T.
    static ApiResponse successMap(const HttpResponse &response, const QJsonValue &map)
    {
        ApiResponse result;
        result.m_success = true;
        result.m_statusCode = response.statusCode;
        T body;
        if (ApiBody::read(map, &body))
            result.m_body = std::move(body);
        return result;
    }

    // success false; the error, and its answer's body when that is a T.
    static ApiResponse failure(const HttpError &error)
    {
        ApiResponse result;
        result.m_success = false;
        result.m_statusCode = error.statusCode().value_or(0);
        result.m_error = error;
        T body;
        if (ApiBody::read(error.responseData(), &body))
            result.m_body = std::move(body);
        ApiBody::logFailure(error);
        return result;
    }

    bool success() const { return m_success; }
    const std::optional<T> &body() const { return m_body; }
    const std::optional<HttpError> &error() const { return m_error; }
    // The answer's status; 0 when there was no answer.
    int statusCode() const { return m_statusCode; }

private:
    ApiResponse() = default;

    static std::optional<T> bodyOf(const QJsonValue &data)
    {
        if (data.isUndefined() || data.isNull())
            return std::nullopt;
        T body;
        if (ApiBody::read(data, &body))
            return body;
        if constexpr (!std::is_same_v<T, QString>) {
            if (data.isString()) {
                QJsonValue decoded;
                if (ApiBody::decodeText(data.toString(), &decoded) && ApiBody::read(decoded, &body))
                    return body;
            }
        }
        ApiBody::logCastFailure(QStringLiteral("the answer is not of the expected type"));
        return std::nullopt;
    }

    bool m_success = false;
    int m_statusCode = 0;
    std::optional<T> m_body;
    std::optional<HttpError> m_error;
};
