#include "features/dashboard/data/repositories/dashboard_repository_impl.h"

#include "features/dashboard/data/datasources/dashboard_remote_datasource.h"
#include "features/dashboard/data/models/dashboard_response_model.h"

DashboardRepositoryImpl::DashboardRepositoryImpl(std::shared_ptr<DashboardRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<std::optional<DashboardStats>> DashboardRepositoryImpl::getDashboardData(QString shopId)
{
    const std::shared_ptr<DashboardRemoteDataSource> remote = m_remote;
    const ApiResponse<QJsonObject> response = co_await remote->getDashboardData(std::move(shopId));
    if (!response.success() && response.error())
        throw HttpError(*response.error());
    if (!response.success() || !response.body())
        co_return std::nullopt;
    std::optional<DashboardStats> stats =
        DashboardResponseModel::fromJson(*response.body()).toEntity();
    co_return stats;
}
