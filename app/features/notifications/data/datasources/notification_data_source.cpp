#include "features/notifications/data/datasources/notification_data_source.h"

#include "core/network/api_service.h"

#include <QUrlQuery>

NotificationDataSource::NotificationDataSource(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

QCoro::Task<ApiResponse<QJsonObject>> NotificationDataSource::getNotifications()
{
    const std::shared_ptr<HttpClient> client = m_api->client();
    const QString path = QStringLiteral("/notifications");
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("limit"), QString::number(pageLimit));
    try {
        const HttpResponse response = co_await client->get(path, query);
        co_return ApiResponse<QJsonObject>::success(response);
    } catch (const HttpError &error) {
        co_return ApiResponse<QJsonObject>::failure(error);
    }
}
