/*
 * Declares the SellingListRepository that works on a shared SellingListRemoteDataSource. It stores
 * no paging state of its own: cursor, filters and search text come in with each call.
 */
#pragma once

#include "features/reports/domain/repositories/selling_list_repository.h"

#include <memory>

class SellingListRemoteDataSource;

class SellingListRepositoryImpl : public SellingListRepository
{
public:
    explicit SellingListRepositoryImpl(std::shared_ptr<SellingListRemoteDataSource> remote);

    QCoro::Task<Either<Failure, SellingListPage>> getSellingList(std::optional<QString> cursor,
                                                                 SellingListFilters filters,
                                                                 QString search) override;

private:
    std::shared_ptr<SellingListRemoteDataSource> m_remote;
};
