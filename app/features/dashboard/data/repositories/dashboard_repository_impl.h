#pragma once

#include "features/dashboard/domain/repositories/dashboard_repository.h"

#include <memory>

class DashboardRemoteDataSource;

// Reads the statistics answer into DashboardStats. A failed call throws its transport error
// (HttpError); a wrongly shaped answer throws JsonTypeError.
class DashboardRepositoryImpl : public DashboardRepository
{
public:
    explicit DashboardRepositoryImpl(std::shared_ptr<DashboardRemoteDataSource> remote);

    QCoro::Task<Either<Failure, DashboardStats>> getDashboardData(QString shopId) override;

private:
    std::shared_ptr<DashboardRemoteDataSource> m_remote;
};
