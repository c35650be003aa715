/*
 * Builds the list request and passes it to sendApiCall, returning the ApiResponse unread, so
 * telling success from failure is left to the caller.
 */
#include "features/notifications/data/datasources/notification_data_source.h"

#include "core/network/api_call.h"

NotificationDataSource::NotificationDataSource(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

QCoro::Task<ApiResponse<QJsonObject>> NotificationDataSource::getNotifications()
{
    HttpRequest request;
    request.path = QStringLiteral("/notifications");
    request.query.addQueryItem(QStringLiteral("limit"), QString::number(pageLimit));
    co_return co_await sendApiCall<QJsonObject>(m_api, std::move(request));
}
