#pragma once

#include "features/customer_portal/domain/repositories/customer_portal_repository.h"

#include <memory>

class CustomerPortalRemoteDataSource;

// Forwards every call to the portal's data source.
class CustomerPortalRepositoryImpl : public CustomerPortalRepository
{
public:
    explicit CustomerPortalRepositoryImpl(std::shared_ptr<CustomerPortalRemoteDataSource> remote);

    QCoro::Task<CustomerDashboardStats> getDashboardStats(QString customerId) override;
    QCoro::Task<QList<CustomerOrder>> getOrders(QString customerId) override;
    QCoro::Task<QList<CustomerShop>> getShops(QString customerId,
                                              CustomerShopFilter filter) override;
    QCoro::Task<QList<CustomerShopProduct>> getShopProducts(QString shopId) override;
    QCoro::Task<CustomerProfile> getProfile(QString customerId) override;
    QCoro::Task<CustomerOrder> placeOrder(QString customerId,
                                          CustomerCheckoutRequest request) override;

private:
    std::shared_ptr<CustomerPortalRemoteDataSource> m_remote;
};
