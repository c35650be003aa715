#pragma once

#include "features/customer_portal/domain/repositories/customer_portal_repository.h"

#include <memory>

class CustomerPortalRemoteDataSource;

// CustomerPortalRepository over the remote data source: each answer read into the portal's
// records, a failed one turned into its Failure. A placed order is announced to the catalogue's
// screens, as the shop's stock went down.
class CustomerPortalRepositoryImpl : public CustomerPortalRepository
{
public:
    explicit CustomerPortalRepositoryImpl(std::shared_ptr<CustomerPortalRemoteDataSource> remote);

    QCoro::Task<Either<Failure, CustomerDashboardStats>>
    getDashboardStats(QString customerId) override;
    QCoro::Task<Either<Failure, QList<CustomerOrder>>> getOrders(QString customerId) override;
    QCoro::Task<Either<Failure, QList<CustomerShop>>> getShops(QString customerId,
                                                               CustomerShopFilter filter) override;
    QCoro::Task<Either<Failure, QList<CustomerShopProduct>>>
    getShopProducts(QString shopId) override;
    QCoro::Task<Either<Failure, CustomerProfile>> getProfile(QString customerId) override;
    QCoro::Task<Either<Failure, CustomerOrder>>
    placeOrder(QString customerId, CustomerCheckoutRequest request) override;

private:
    std::shared_ptr<CustomerPortalRemoteDataSource> m_remote;
};
