/*
 * Declares the ReportsRepository that asks a ReportsRemoteDataSource, held by shared ownership so
 * that a running call can hold on to it too.
 */
#pragma once

#include "features/reports/domain/repositories/reports_repository.h"

#include <memory>

class ReportsRemoteDataSource;

class ReportsRepositoryImpl : public ReportsRepository
{
public:
    explicit ReportsRepositoryImpl(std::shared_ptr<ReportsRemoteDataSource> remote);

    QCoro::Task<Either<Failure, ShopReports>>
    getShopReports(QList<AccessibleShop> accessibleShops, std::optional<QString> shopId) override;

private:
    std::shared_ptr<ReportsRemoteDataSource> m_remote;
};
