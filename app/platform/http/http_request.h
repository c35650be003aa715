#pragma once

#include "platform/http/http_headers.h"
#include "platform/http/multipart_form.h"
#include "platform/json/ordered_json.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QVariantMap>
#include <chrono>
#include <optional>
#include <variant>

// The body of a request: none, JSON (sent as "application/json", members in the order written), raw
// bytes with their content type, or a multipart form.
struct RawBody
{
    QByteArray bytes;
    QByteArray contentType;
    bool operator==(const RawBody &) const = default;
};
using HttpBody = std::variant<std::monostate, OrderedJson, RawBody, MultipartForm>;

// One call as the interceptors see it. Extras travel with the request through the chain and
// into its transport error; they are never sent.
struct HttpRequest
{
    QByteArray method = QByteArrayLiteral("GET");
    // Relative to the client's base address ("/auth/login" or "auth/login"), or absolute.
    QString path;
    // Query items; an item with a null value is sent as its bare name.
    QUrlQuery query;
    HttpHeaders headers;
    HttpBody body;
    QVariantMap extras;
    // Override the client's time-outs for this call.
    std::optional<std::chrono::milliseconds> connectTimeout;
    std::optional<std::chrono::milliseconds> receiveTimeout;
    // Set by the client when the call starts: the base address it resolves path against.
    QString baseUrl;

    // The full address: base address, path and query.
    QUrl url() const;
    // True when the extra holds the flag value true (any other value does not count).
    bool extraFlag(const QString &key) const;
    bool hasMultipartBody() const { return std::holds_alternative<MultipartForm>(body); }
    // The body as text for logs and breadcrumbs: JSON compact, raw bytes as UTF-8, a form as
    // "[multipart form]"; none without a body.
    std::optional<QString> bodyText() const;
};
