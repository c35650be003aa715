#pragma once

#include "platform/http/http_interceptor.h"

// Hides the loading overlay when a call ends, logs failed calls (redacted, bodies summarised)
// and tells the user: offline, or the server's error for a signed-in user.
class LoggingInterceptor : public HttpInterceptor
{
public:
    QCoro::Task<ResponseVerdict> onResponse(HttpResponse response) override;
    QCoro::Task<ErrorVerdict> onError(HttpError error) override;

    // The text shown for an error answer on a path, or none when this interceptor stays quiet.
    static std::optional<QString> statusMessage(const std::optional<HttpResponse> &response,
                                                const QString &path);
    static QString offlineMessage()
    {
        return QStringLiteral("Please check your internet connection");
    }
};
