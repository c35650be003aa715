#pragma once

#include "core/network/failures.h"
#include "features/customer_portal/domain/entities/customer_portal_records.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <memory>

class ApiService;

// A request the service refused (4xx), with the service's reason as the message.
class CustomerPortalRefusal : public ServerException
{
public:
    using ServerException::ServerException;
};

// The service refused an order because its key was sent before with other details: the earlier
// attempt was placed.
class CustomerPortalEarlierOrderPlaced : public ServerException
{
public:
    using ServerException::ServerException;
};

// The customer portal at the service, read into the portal's records. The service answers for
// the signed-in customer; the customer id is sent as the query "customerId" and the service
// does not go by it. A failed call throws: the REST client's error when there was no answer or
// a fault of the service, a CustomerPortalRefusal when the service refused with a reason, else
// a ServerException with the operation's text. An answer that does not read is a failure, never
// an empty list.
class CustomerPortalRemoteDataSource
{
public:
    explicit CustomerPortalRemoteDataSource(std::shared_ptr<ApiService> api);

    QCoro::Task<CustomerDashboardStats> getDashboardStats(QString customerId);
    QCoro::Task<QList<CustomerOrder>> getOrders(QString customerId);
    QCoro::Task<QList<CustomerShop>> getShops(QString customerId, CustomerShopFilter filter);
    QCoro::Task<QList<CustomerShopProduct>> getShopProducts(QString shopId);
    QCoro::Task<CustomerProfile> getProfile(QString customerId);
    // POST /customer-portal/checkout {"customerId", "shopId", "paymentType", "items"
    // [{"productId", "quantity", "unitPrice"}], "deliveryAddress"} with the request's
    // idempotency key: the order as booked. A refusal fails with the service's reason; the
    // refusal of a key sent before with other details throws CustomerPortalEarlierOrderPlaced.
    QCoro::Task<CustomerOrder> placeOrder(QString customerId, CustomerCheckoutRequest request);

private:
    QCoro::Task<QJsonValue> getData(QString path, QList<std::pair<QString, QString>> query,
                                    QString failure);

    std::shared_ptr<ApiService> m_api;
};
