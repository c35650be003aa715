#pragma once

#include "core/network/failures.h"
#include "features/customer_portal/domain/entities/customer_portal_records.h"
#include "platform/either.h"

#include <QCoro/QCoroTask>

// The signed-in customer's portal: spending, orders, shops and their products, profile, and
// ordering from a shop. A refusal of the service with its reason is a validation Failure with
// that reason; any other failure (no answer, a fault of the service, an answer that does not
// read) is a server or network Failure.
class CustomerPortalRepository
{
public:
    virtual ~CustomerPortalRepository() = default;

    virtual QCoro::Task<Either<Failure, CustomerDashboardStats>>
    getDashboardStats(QString customerId) = 0;
    virtual QCoro::Task<Either<Failure, QList<CustomerOrder>>> getOrders(QString customerId) = 0;
    virtual QCoro::Task<Either<Failure, QList<CustomerShop>>>
    getShops(QString customerId, CustomerShopFilter filter) = 0;
    virtual QCoro::Task<Either<Failure, QList<CustomerShopProduct>>>
    getShopProducts(QString shopId) = 0;
    virtual QCoro::Task<Either<Failure, CustomerProfile>> getProfile(QString customerId) = 0;
    virtual QCoro::Task<Either<Failure, CustomerOrder>>
    placeOrder(QString customerId, CustomerCheckoutRequest request) = 0;
};
