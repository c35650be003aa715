#pragma once

#include "platform/http/http_interceptor.h"

#include <memory>

class MonitoringService;

// Stamps the start of every call and hands finished calls to the monitoring service.
class MonitoringInterceptor : public HttpInterceptor
{
public:
    explicit MonitoringInterceptor(std::shared_ptr<MonitoringService> monitoring);
    QCoro::Task<RequestVerdict> onRequest(HttpRequest request) override;
    QCoro::Task<ResponseVerdict> onResponse(HttpResponse response) override;
    QCoro::Task<ErrorVerdict> onError(HttpError error) override;

private:
    QCoro::Task<void> report(HttpRequest request, std::optional<int> statusCode);
    std::shared_ptr<MonitoringService> m_monitoring;
};
