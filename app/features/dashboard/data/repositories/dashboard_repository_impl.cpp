/*
 * Turns one statistics call into an Either: a transport error becomes a network failure, a body
 * the model cannot read becomes a server failure, and a readable body becomes DashboardStats by
 * way of DashboardResponseModel.
 */
#include "features/dashboard/data/repositories/dashboard_repository_impl.h"

#include "core/network/app_failure.h"
#include "core/shop_figures/dashboard_remote_datasource.h"
#include "features/dashboard/data/models/dashboard_response_model.h"

DashboardRepositoryImpl::DashboardRepositoryImpl(std::shared_ptr<DashboardRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Either<Failure, DashboardStats>>
DashboardRepositoryImpl::getDashboardData(QString shopId)
{
    using Result = Either<Failure, DashboardStats>;
    // The local copy keeps the data source alive across the co_await even if this repository is
    // destroyed meanwhile; nothing after it touches a member.
    const std::shared_ptr<DashboardRemoteDataSource> remote = m_remote;
    auto call = remote->getDashboardData(std::move(shopId));
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    if (!response.success() && response.error()) {
        const AppFailure failure = AppFailureMapper::fromTransportError(*response.error(), {});
        co_return Result::left(Failure::network(failure.displayMessage()));
    }
    std::optional<DashboardStats> stats;
    std::optional<QString> unread;
    try {
        if (response.success() && response.body())
            stats = DashboardResponseModel::fromJson(*response.body()).toEntity();
    } catch (...) {
        // An answer of the wrong shape: told as the reader's words, as any failure without a key.
        unread = AppFailureMapper::from(std::current_exception(), {}).displayMessage();
    }
    if (unread)
        co_return Result::left(Failure::server(*unread));
    // Reached by an unsuccessful answer without an error or a successful one without a body. The
    // empty message makes the cubit show its own "dash_error_load".
    if (!stats)
        co_return Result::left(Failure::server(QString()));
    co_return Result::right(std::move(*stats));
}
