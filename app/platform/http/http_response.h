#pragma once

#include "platform/http/http_headers.h"
#include "platform/http/http_request.h"

#include <QByteArray>
#include <QJsonValue>

// An answer of the service. data is the body parsed: a JSON answer as object, array or value;
// another non-empty answer as text; undefined when the body is empty.
struct HttpResponse
{
    HttpRequest request; // the request this answers
    int statusCode = 0;
    QString statusMessage;
    HttpHeaders headers;
    QJsonValue data = QJsonValue(QJsonValue::Undefined);
    QByteArray rawBody;

    bool isSuccessStatus() const { return statusCode >= 200 && statusCode <= 299; }
};
