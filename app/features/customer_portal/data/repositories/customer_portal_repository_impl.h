#pragma once

#include "features/customer_portal/domain/repositories/customer_portal_repository.h"

#include <memory>

class CustomerPortalRemoteDataSource;

// Forwards every call to the portal's data source and turns what it throws into a Failure.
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
