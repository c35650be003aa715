#pragma once

#include "platform/http/http_request.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <memory>
#include <optional>

// Records nothing; the hook where call measurements would go.
class ApiLogger
{
public:
    QCoro::Task<void> log(HttpRequest request, std::optional<int> statusCode, qint64 durationMs);
};

// Reads the clock at start and keeps nothing.
class AppUsageTracker
{
public:
    void start();
};

class MonitoringService
{
public:
    MonitoringService();

    AppUsageTracker &usageTracker() { return m_usageTracker; }
    ApiLogger &apiLogger();

private:
    AppUsageTracker m_usageTracker;
    std::unique_ptr<ApiLogger> m_apiLogger;
};
