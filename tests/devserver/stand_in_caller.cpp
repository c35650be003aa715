/*
 * Sends requests to a server as a chosen user and waits for each reply. Calls by user id sign a
 * new token each time, and the JSON form serializes its body and hands over to the byte form;
 * callWithToken sends the token it is given.
 */
#include "stand_in_caller.h"

#include "auth/jwt_tokens.h"

#include <QJsonDocument>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <chrono>

StandInCaller::StandInCaller(QUrl baseUrl)
    : m_baseUrl(std::move(baseUrl))
{
    // Keeps a proxy set for the application or system out of the way.
    m_manager.setProxy(QNetworkProxy::NoProxy);
}

QByteArray StandInCaller::tokenOf(const QString &userId)
{
    // Signed here for one hour, so no login call is needed first.
    return JwtTokens::sign({{"typ", "access"}, {"userId", userId}}, std::chrono::hours(1)).toUtf8();
}

ProbeReply StandInCaller::call(const QString &userId, const QByteArray &method,
                               const QString &target, const QByteArray &body,
                               const QList<QPair<QByteArray, QByteArray>> &headers,
                               const QByteArray &shop)
{
    // A target without a leading slash is resolved against the base path: "orders" under "/api/"
    // gives "/api/orders".
    QNetworkRequest request(m_baseUrl.resolved(QUrl(target)));
    request.setRawHeader("Authorization", "Bearer " + tokenOf(userId));
    if (!shop.isEmpty())
        request.setRawHeader("x-shop-id", shop);
    // Set after the token and shop, so a pair with the same name replaces them.
    for (const auto &[name, value] : headers)
        request.setRawHeader(name, value);
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    return HttpProbe::wait(m_manager.sendCustomRequest(request, method, body));
}

ProbeReply StandInCaller::call(const QString &userId, const QByteArray &method,
                               const QString &target, const QJsonObject &body,
                               const QList<QPair<QByteArray, QByteArray>> &headers)
{
    return call(userId, method, target, QJsonDocument(body).toJson(QJsonDocument::Compact),
                headers);
}

ProbeReply StandInCaller::callWithToken(const QByteArray &token, const QByteArray &method,
                                        const QString &target, const QByteArray &body)
{
    QNetworkRequest request(m_baseUrl.resolved(QUrl(target)));
    request.setRawHeader("Authorization", "Bearer " + token);
    request.setRawHeader("x-shop-id", "1");
    if (!body.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    return HttpProbe::wait(m_manager.sendCustomRequest(request, method, body));
}
