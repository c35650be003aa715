#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

enum class HttpMethod { Get, Post, Put, Patch, Delete, Other };

// One request as a route handler and the request log see it.
struct DevRequest
{
    HttpMethod method = HttpMethod::Other;
    QByteArray methodName; // as sent: "GET", "POST", ...
    QString path;          // below "/api/v1" ("/products/12"); the full path when outside it
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QHash<QString, QString> pathArgs; // "<name>" segments of the matched route, percent-decoded

    // The first header of that name, compared case-insensitively; empty when absent.
    QByteArray header(const QByteArray &name) const;
    // A query item, fully decoded; empty when absent.
    QString queryValue(const QString &name) const;
    bool hasQueryItem(const QString &name) const { return query.hasQueryItem(name); }
    // A "<name>" segment of the route; empty when the route has none of that name.
    QString arg(const QString &name) const { return pathArgs.value(name); }
    // The body parsed as JSON; undefined when it is empty or not JSON.
    QJsonValue jsonValue() const;
    // The body as a JSON object; empty when it is not one.
    QJsonObject json() const { return jsonValue().toObject(); }
};

// What a route answers: a status and a JSON object (usually one of Envelope's), or raw bytes of
// another content type. A 204 sends no body.
struct DevResponse
{
    int status = 200;
    QJsonObject body;
    // When set, sent instead of the JSON body with this content type (map tiles, for example).
    QByteArray contentType;
    QByteArray rawBody;
};

QByteArray httpMethodName(HttpMethod method);
