#pragma once

#include "features/sellers/domain/repositories/sellers_repository.h"

#include <functional>
#include <memory>

class SellersRemoteDataSource;

// SellersRepository over the sellers' remote data source; the active shop comes from
// `activeShopId` (empty: none).
class SellersRepositoryImpl : public SellersRepository
{
public:
    SellersRepositoryImpl(std::shared_ptr<SellersRemoteDataSource> remote,
                          std::function<QString()> activeShopId);
    ~SellersRepositoryImpl() override;

    QCoro::Task<Either<Failure, PaginatedSellers>> getSellers(std::optional<QString> cursor,
                                                              QString search) override;
    QCoro::Task<Either<Failure, bool>> addSeller(Seller seller, QString password,
                                                 std::optional<QString> shopId) override;
    QCoro::Task<Either<Failure, bool>> updateSeller(Seller seller, std::optional<QString> password,
                                                    std::optional<QString> shopId) override;
    QCoro::Task<Either<Failure, bool>> deleteSeller(QString sellerId) override;

private:
    // The given shop, else the active one; empty when neither.
    QString shopFor(const std::optional<QString> &shopId) const;

    std::shared_ptr<SellersRemoteDataSource> m_remote;
    std::function<QString()> m_activeShopId;
};
