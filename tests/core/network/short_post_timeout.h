#pragma once

#include "platform/http/http_interceptor.h"

#include <QString>
#include <chrono>
#include <utility>

// Gives up on the answers of POST requests to paths ending with `suffix` after 300 ms, as a
// client on a slow line does.
class ShortPostTimeout : public HttpInterceptor
{
public:
    explicit ShortPostTimeout(QString suffix)
        : m_suffix(std::move(suffix))
    {
    }
    QCoro::Task<RequestVerdict> onRequest(HttpRequest request) override
    {
        if (request.method == "POST" && request.path.endsWith(m_suffix))
            request.receiveTimeout = std::chrono::milliseconds(300);
        co_return request;
    }

private:
    QString m_suffix;
};
