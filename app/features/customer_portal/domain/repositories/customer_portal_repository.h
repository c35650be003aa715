#pragma once

#include "features/customer_portal/domain/entities/customer_portal_records.h"

#include <QCoro/QCoroTask>

// The signed-in customer's portal: spending, orders, shops and their products, profile, and
// ordering from a shop. Failures are thrown as the data source throws them.
class CustomerPortalRepository
{
public:
    virtual ~CustomerPortalRepository() = default;

    virtual QCoro::Task<CustomerDashboardStats> getDashboardStats(QString customerId) = 0;
    virtual QCoro::Task<QList<CustomerOrder>> getOrders(QString customerId) = 0;
    virtual QCoro::Task<QList<CustomerShop>> getShops(QString customerId,
                                                      CustomerShopFilter filter) = 0;
    virtual QCoro::Task<QList<CustomerShopProduct>> getShopProducts(QString shopId) = 0;
    virtual QCoro::Task<CustomerProfile> getProfile(QString customerId) = 0;
    virtual QCoro::Task<CustomerOrder> placeOrder(QString customerId,
                                                  CustomerCheckoutRequest request) = 0;
};
