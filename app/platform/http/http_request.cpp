/*
 * Derives the full address, flags and loggable body text from a request's fields without changing
 * them.
 */
#include "platform/http/http_request.h"

#include "platform/http/url_join.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QUrl HttpRequest::url() const
{
    QUrl url(joinUrl(baseUrl, path));
    if (!query.isEmpty()) {
        // Starts from the query already in the path, so "/a?x=1" with item y=2 gives "?x=1&y=2"; a
        // repeated name is added, not replaced.
        QUrlQuery merged(url);
        for (const auto &item : query.queryItems(QUrl::FullyDecoded))
            merged.addQueryItem(item.first, item.second);
        url.setQuery(merged);
    }
    return url;
}

bool HttpRequest::extraFlag(const QString &key) const
{
    const QVariant value = extras.value(key);
    // The type check is needed because QVariant would also convert 1 or "true" to true.
    return value.typeId() == QMetaType::Bool && value.toBool();
}

std::optional<QString> HttpRequest::bodyText() const
{
    if (const auto *json = std::get_if<OrderedJson>(&body)) {
        // A bare JSON string is given without its quotes and escapes.
        if (json->isString())
            return json->toString();
        return QString::fromUtf8(json->toJson());
    }
    if (const auto *raw = std::get_if<RawBody>(&body))
        return QString::fromUtf8(raw->bytes);
    if (hasMultipartBody())
        return QStringLiteral("[multipart form]");
    return std::nullopt;
}
