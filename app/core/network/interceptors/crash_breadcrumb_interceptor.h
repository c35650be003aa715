/*
 * Declares the interceptor that prepares request details before sending and records them, with the
 * answer if there was one, when the call ends.
 */
#pragma once

#include "platform/http/http_interceptor.h"

#include <memory>

class LastApiBreadcrumbStore;

// Keeps a redacted record of every exchange for crash reports.
class CrashBreadcrumbInterceptor : public HttpInterceptor
{
public:
    explicit CrashBreadcrumbInterceptor(std::shared_ptr<LastApiBreadcrumbStore> store);
    QCoro::Task<RequestVerdict> onRequest(HttpRequest request) override;
    QCoro::Task<ResponseVerdict> onResponse(HttpResponse response) override;
    QCoro::Task<ErrorVerdict> onError(HttpError error) override;

private:
    // response is null when the call failed without an answer.
    void record(const HttpRequest &request, const HttpResponse *response);
    std::shared_ptr<LastApiBreadcrumbStore> m_store;
};
