#pragma once

#include "core/network/api_response.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ApiService;

// The dashboard's remote calls. An empty shop id means the session's active shop; with neither,
// nothing is sent and the call throws ServerException("error_no_shop"). A transport failure is
// a failed ApiResponse carrying the error; a successful one carries the unwrapped statistics
// object (an empty object when the answer holds none).
class DashboardRemoteDataSource
{
public:
    // activeShopId reads the session's active shop; whatever it throws counts as no shop.
    DashboardRemoteDataSource(std::shared_ptr<ApiService> api,
                              std::function<QString()> activeShopId);

    // GET "/dashboard/<shop>".
    QCoro::Task<ApiResponse<QJsonObject>> getDashboardData(QString shopId);
    // GET "/dashboard/<shop>/category-stats": "salesByCategory", "topSelling", "leastSelling".
    QCoro::Task<ApiResponse<QJsonObject>> getCategoryStats(QString shopId);

    static constexpr std::chrono::milliseconds requestTimeout{12000};

private:
    std::optional<QString> resolveShopId(const QString &shopId) const;
    QCoro::Task<ApiResponse<QJsonObject>> fetch(QString shopId, QString suffix);

    std::shared_ptr<ApiService> m_api;
    std::function<QString()> m_activeShopId;
};
