/*
 * A small HTTP client that turns an asynchronous network reply into a plain value. send() starts a
 * request, wait() runs the event loop until it finishes or the time budget ends, and fetch() joins
 * the two. Tests that need several requests in flight call send() and wait() themselves.
 */
#include "http_probe.h"

#include "platform/testing/test_wait.h"

#include <QCoro/QCoroNetworkReply>
#include <QJsonDocument>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <chrono>

// HTTP header names ignore case; with repeated headers the first one wins.
QByteArray ProbeReply::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QJsonObject ProbeReply::json() const
{
    return QJsonDocument::fromJson(body).object();
}

HttpProbe::HttpProbe(QUrl baseUrl)
    : m_baseUrl(std::move(baseUrl))
{
    m_manager.setProxy(QNetworkProxy::NoProxy);
}

QNetworkReply *HttpProbe::send(const QByteArray &method, const QString &target,
                               const QByteArray &body, const QByteArray &contentType)
{
    // Standard URL resolution: a base ending in "/api/v1/" keeps its path for "products" but loses
    // it for "/other".
    QNetworkRequest request(m_baseUrl.resolved(QUrl(target)));
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return m_manager.sendCustomRequest(request, method, body);
}

ProbeReply HttpProbe::fetch(const QByteArray &method, const QString &target, const QByteArray &body,
                            const QByteArray &contentType)
{
    return wait(send(method, target, body, contentType));
}

ProbeReply HttpProbe::wait(QNetworkReply *reply)
{
    ProbeReply result;
    result.finished = QCoro::waitFor(
        qCoro(reply).waitForFinished(std::chrono::milliseconds(TestWait::budgetMs())));
    // On a timeout the result keeps its defaults, so callers tell it from a failed connection by
    // finished.
    if (result.finished) {
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.error = reply->error();
        result.body = reply->readAll();
        result.headers = reply->rawHeaderPairs();
    }
    // Done on a timeout as well, so the caller must not use the reply afterwards.
    reply->deleteLater();
    return result;
}
