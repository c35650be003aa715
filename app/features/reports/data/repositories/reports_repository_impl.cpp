/*
 * Fetches the shop reports through the remote data source and turns the outcome into an Either:
 * parsed figures go right, and a failed call or an unreadable body goes left as a server Failure.
 * A failed call is answered before anything is parsed, so parsing only sees successful answers.
 */
#include "features/reports/data/repositories/reports_repository_impl.h"

#include "core/network/app_failure.h"
#include "core/network/failures.h"
#include "core/utils/json_reader.h"
#include "features/reports/data/datasources/reports_remote_data_source.h"
#include "features/reports/data/models/shop_reports_model.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReportsRepository, "reports.repository")

ReportsRepositoryImpl::ReportsRepositoryImpl(std::shared_ptr<ReportsRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<Either<Failure, ShopReports>>
ReportsRepositoryImpl::getShopReports(QList<AccessibleShop> accessibleShops,
                                      std::optional<QString> shopId)
{
    // The local copy keeps the data source alive across the co_await, even if this repository is
    // destroyed while the answer is pending.
    const std::shared_ptr<ReportsRemoteDataSource> remote = m_remote;
    auto call = remote->getShopReports(std::move(accessibleShops), std::move(shopId));
    const ApiResponse<QJsonObject> response = co_await std::move(call);
    if (!response.success()) {
        const QString fallback = QStringLiteral("error_loading_reports");
        co_return Either<Failure, ShopReports>::left(Failure::server(
            response.error()
                ? AppFailureMapper::fromTransportError(*response.error(), fallback).displayMessage()
                : fallback));
    }
    try {
        // A success without a body is parsed as an empty object, so it gives empty figures and not
        // a failure.
        co_return Either<Failure, ShopReports>::right(
            ShopReportsModel::fromJson(response.body().value_or(QJsonObject())));
    } catch (const JsonTypeError &error) {
        qCWarning(lcReportsRepository).noquote()
            << "[Reports] unreadable answer:" << error.message();
        co_return Either<Failure, ShopReports>::left(
            Failure::server(QStringLiteral("error_server")));
    }
}
