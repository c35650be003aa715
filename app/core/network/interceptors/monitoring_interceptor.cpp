/*
 * Measures how long a call took and passes that with the status to the API logger. onRequest()
 * puts a start time in the request's extras, and report() reads it back when the answer or error
 * arrives, so the interceptor keeps no state per call.
 */
#include "core/network/interceptors/monitoring_interceptor.h"

#include "core/monitoring/monitoring_service.h"
#include "core/network/request_extras.h"

#include <QDateTime>

MonitoringInterceptor::MonitoringInterceptor(std::shared_ptr<MonitoringService> monitoring)
    : m_monitoring(std::move(monitoring))
{
}

QCoro::Task<RequestVerdict> MonitoringInterceptor::onRequest(HttpRequest request)
{
    request.extras.insert(RequestExtras::monitoringStartMs, QDateTime::currentMSecsSinceEpoch());
    co_return RequestVerdict(std::move(request));
}

QCoro::Task<ResponseVerdict> MonitoringInterceptor::onResponse(HttpResponse response)
{
    co_await report(response.request, response.statusCode);
    co_return ResponseVerdict(std::move(response));
}

QCoro::Task<ErrorVerdict> MonitoringInterceptor::onError(HttpError error)
{
    co_await report(error.request, error.statusCode());
    co_return ErrorVerdict(std::move(error));
}

QCoro::Task<void> MonitoringInterceptor::report(HttpRequest request, std::optional<int> statusCode)
{
    if (!m_monitoring)
        co_return;
    // A missing stamp reads as 0 and gives a duration of 0; a start of 1000 and an end of 1250
    // give 250 ms.
    const qint64 start = request.extras.value(RequestExtras::monitoringStartMs).toLongLong();
    const qint64 duration = start > 0 ? QDateTime::currentMSecsSinceEpoch() - start : 0;
    co_await m_monitoring->apiLogger().log(std::move(request), statusCode, duration);
}
