#include "features/customer_portal/data/repositories/customer_portal_repository_impl.h"

#include "core/sync/product_catalogue_changes.h"
#include "features/customer_portal/data/datasources/customer_portal_remote_data_source.h"

CustomerPortalRepositoryImpl::CustomerPortalRepositoryImpl(
    std::shared_ptr<CustomerPortalRemoteDataSource> remote)
    : m_remote(std::move(remote))
{
}

QCoro::Task<CustomerDashboardStats>
CustomerPortalRepositoryImpl::getDashboardStats(QString customerId)
{
    const auto remote = m_remote;
    co_return co_await remote->getDashboardStats(std::move(customerId));
}

QCoro::Task<QList<CustomerOrder>> CustomerPortalRepositoryImpl::getOrders(QString customerId)
{
    const auto remote = m_remote;
    co_return co_await remote->getOrders(std::move(customerId));
}

QCoro::Task<QList<CustomerShop>> CustomerPortalRepositoryImpl::getShops(QString customerId,
                                                                        CustomerShopFilter filter)
{
    const auto remote = m_remote;
    co_return co_await remote->getShops(std::move(customerId), filter);
}

QCoro::Task<QList<CustomerShopProduct>>
CustomerPortalRepositoryImpl::getShopProducts(QString shopId)
{
    const auto remote = m_remote;
    co_return co_await remote->getShopProducts(std::move(shopId));
}

QCoro::Task<CustomerProfile> CustomerPortalRepositoryImpl::getProfile(QString customerId)
{
    const auto remote = m_remote;
    co_return co_await remote->getProfile(std::move(customerId));
}

QCoro::Task<CustomerOrder> CustomerPortalRepositoryImpl::placeOrder(QString customerId,
                                                                    CustomerCheckoutRequest request)
{
    const auto remote = m_remote;
    CustomerOrder placed = co_await remote->placeOrder(std::move(customerId), std::move(request));
    ProductCatalogueChanges::instance().announce(); // the shop's stock went down
    co_return placed;
}
