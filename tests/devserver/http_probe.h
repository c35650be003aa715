#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <QString>
#include <QUrl>

// What came back for one request.
struct ProbeReply
{
    bool finished = false; // false: no answer within the wait
    int status = 0;        // 0 when there was no HTTP answer
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    QByteArray header(const QByteArray &name) const;
    // The body as a JSON object; empty when it is not one.
    QJsonObject json() const;
};

// A plain HTTP client for the stand-in service's own tests: no proxy, no interceptors.
class HttpProbe
{
public:
    explicit HttpProbe(QUrl baseUrl);

    // target is relative to the base address ("products/1?page=2") or absolute ("/other").
    QNetworkReply *send(const QByteArray &method, const QString &target,
                        const QByteArray &body = {},
                        const QByteArray &contentType = "application/json");
    ProbeReply fetch(const QByteArray &method, const QString &target, const QByteArray &body = {},
                     const QByteArray &contentType = "application/json");
    ProbeReply get(const QString &target) { return fetch("GET", target); }

    // Waits for the reply on the event loop (at most 10 s) and reads it; deletes the reply.
    static ProbeReply wait(QNetworkReply *reply);

private:
    QUrl m_baseUrl;
    QNetworkAccessManager m_manager;
};
