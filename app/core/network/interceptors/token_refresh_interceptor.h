#pragma once

#include "platform/http/http_interceptor.h"

#include <memory>

class HttpClient;

// Last link: refreshes an expired access token once and repeats the failed call on the client,
// through the whole chain; the caller receives the repeat's answer.
class TokenRefreshInterceptor : public HttpInterceptor
{
public:
    explicit TokenRefreshInterceptor(std::weak_ptr<HttpClient> client);

    // Sign-in paths whose errors reach their screens unchanged (query cut before comparing).
    static bool isRefreshExcludedAuthPath(const QString &path);

    QCoro::Task<RequestVerdict> onRequest(HttpRequest request) override;
    QCoro::Task<ErrorVerdict> onError(HttpError error) override;

    static QString sessionExpiredMessage()
    {
        return QStringLiteral("Your session has expired. Please log in again.");
    }
    static QString refreshUnavailableMessage()
    {
        return QStringLiteral(
            "Unable to refresh your session. Check your connection and try again.");
    }

private:
    std::weak_ptr<HttpClient> m_client;
};
