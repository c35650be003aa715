/*
 * Reads the parts of a request on demand and keeps no parsed copy, so each jsonValue() or json()
 * call parses the body again.
 */
#include "dev_request.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

QByteArray DevRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString DevRequest::queryValue(const QString &name) const
{
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

QJsonValue DevRequest::jsonValue() const
{
    if (body.isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return QJsonValue(QJsonValue::Undefined);
    if (document.isObject())
        return document.object();
    // A parsed body that is not an object is given as an array, so json() on the body [1,2] yields
    // an empty object.
    return document.array();
}

QByteArray httpMethodName(HttpMethod method)
{
    switch (method) {
    case HttpMethod::Get:
        return QByteArrayLiteral("GET");
    case HttpMethod::Post:
        return QByteArrayLiteral("POST");
    case HttpMethod::Put:
        return QByteArrayLiteral("PUT");
    case HttpMethod::Patch:
        return QByteArrayLiteral("PATCH");
    case HttpMethod::Delete:
        return QByteArrayLiteral("DELETE");
    case HttpMethod::Other:
        break;
    }
    // Other covers several methods, so the sent name cannot be rebuilt from it;
    // DevRequest::methodName is where that name is kept.
    return QByteArrayLiteral("OTHER");
}
