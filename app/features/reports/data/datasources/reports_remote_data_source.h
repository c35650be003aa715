#pragma once

#include "core/network/api_response.h"
#include "core/session/accessible_shop.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class ApiService;

// GET "/reports" for one shop ("shopId" only when a shop is given; without it the service
// picks the caller's shop). Success carries the answer's "data" object (an empty one when the
// answer holds none) whose "shops" are the session's accessible shops when there are any; a
// transport failure is a failed ApiResponse carrying the error.
class ReportsRemoteDataSource
{
public:
    explicit ReportsRemoteDataSource(std::shared_ptr<ApiService> api);

    QCoro::Task<ApiResponse<QJsonObject>> getShopReports(QList<AccessibleShop> accessibleShops,
                                                         std::optional<QString> shopId);

private:
    std::shared_ptr<ApiService> m_api;
};
