#pragma once

#include "core/network/api_response.h"
#include "features/customer_portal/domain/entities/customer_portal_records.h"
#include "platform/http/http_request.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <memory>

class ApiService;

// The customer portal's calls of the REST service. The service answers for the signed-in
// customer; the customer id is sent as the query "customerId" and the service does not go by it.
// A failed call is a failed ApiResponse carrying the error and the error answer's body; no
// transport error escapes. A shop id goes into its path as one encoded segment; an empty one is
// refused without a request.
class CustomerPortalRemoteDataSource
{
public:
    explicit CustomerPortalRemoteDataSource(std::shared_ptr<ApiService> api);

    // GET /customer-portal/dashboard.
    QCoro::Task<ApiResponse<QJsonObject>> getDashboardStats(QString customerId);
    // GET /customer-portal/orders.
    QCoro::Task<ApiResponse<QJsonObject>> getOrders(QString customerId);
    // GET /customer-portal/shops with "filter".
    QCoro::Task<ApiResponse<QJsonObject>> getShops(QString customerId, CustomerShopFilter filter);
    // GET /customer-portal/shops/<id>/products.
    QCoro::Task<ApiResponse<QJsonObject>> getShopProducts(QString shopId);
    // GET /customer-portal/profile.
    QCoro::Task<ApiResponse<QJsonObject>> getProfile(QString customerId);
    // POST /customer-portal/checkout; the idempotency key, when not empty, goes in the
    // Idempotency-Key header so that a repeated request books one order.
    QCoro::Task<ApiResponse<QJsonObject>> placeOrder(HttpBody body, QString idempotencyKey);

private:
    QCoro::Task<ApiResponse<QJsonObject>> get(QString path,
                                              QList<std::pair<QString, QString>> query);

    std::shared_ptr<ApiService> m_api;
};
