/*
 * Declares the ShopsRepository whose answers come from one shared ShopsRemoteDataSource, handed in
 * directly or built over an ApiService.
 */
#pragma once

#include "features/shops/domain/repositories/shops_repository.h"

#include <memory>

// Forward declarations are enough here: a shared_ptr member or parameter does not need the
// complete type.
class ApiService;
class ShopsRemoteDataSource;

// ShopsRepository over the shops remote data source.
class ShopsRepositoryImpl : public ShopsRepository
{
public:
    explicit ShopsRepositoryImpl(std::shared_ptr<ShopsRemoteDataSource> remote);
    // Over a data source of its own on that REST client.
    explicit ShopsRepositoryImpl(std::shared_ptr<ApiService> api);
    ~ShopsRepositoryImpl() override;

    QCoro::Task<Either<Failure, QList<Shop>>> getShops() override;
    QCoro::Task<Either<Failure, Shop>> getShopDetails(QString id) override;
    QCoro::Task<Either<Failure, Shop>> createShop(Shop shop) override;
    QCoro::Task<Either<Failure, bool>> updateShop(Shop shop) override;
    QCoro::Task<Either<Failure, bool>> deleteShop(QString id) override;
    // Overrides GeoDirectory, the base of ShopsRepository, so the same object also answers place
    // lookups. The default argument counts only for calls made through this class's own type.
    QCoro::Task<Either<Failure, QJsonArray>> getStates(std::optional<int> countryId = {}) override;
    QCoro::Task<Either<Failure, QJsonArray>> getCities(int stateId) override;

private:
    std::shared_ptr<ShopsRemoteDataSource> m_remote;
};
