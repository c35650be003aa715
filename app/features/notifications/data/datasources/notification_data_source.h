#pragma once

#include "core/network/api_response.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <memory>

class ApiService;

// The notifications of the signed-in user on the service: one GET "/notifications" for the
// newest 50. A transport error (offline, time-out, an error status) comes back as a failed
// ApiResponse carrying the error; nothing stands in for the service's answer.
class NotificationDataSource
{
public:
    explicit NotificationDataSource(std::shared_ptr<ApiService> api);

    // The answer object as sent; the list is its "notifications" member.
    QCoro::Task<ApiResponse<QJsonObject>> getNotifications();

    static constexpr int pageLimit = 50;

private:
    std::shared_ptr<ApiService> m_api;
};
