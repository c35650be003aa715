/*
 * Hands out a usage tracker and an API logger that keep no data, the logger being made on first
 * request.
 */
#include "core/monitoring/monitoring_service.h"

#include "platform/http/http_request.h"

#include <QDateTime>

QCoro::Task<void> ApiLogger::log(HttpRequest request, std::optional<int> statusCode,
                                 qint64 durationMs)
{
    Q_UNUSED(request)
    Q_UNUSED(statusCode)
    Q_UNUSED(durationMs)
    co_return;
}

void AppUsageTracker::start()
{
    (void)QDateTime::currentMSecsSinceEpoch();
}

MonitoringService::MonitoringService() = default;

ApiLogger &MonitoringService::apiLogger()
{
    if (!m_apiLogger)
        m_apiLogger = std::make_unique<ApiLogger>();
    // The service owns the logger, so the reference must not outlive it.
    return *m_apiLogger;
}
