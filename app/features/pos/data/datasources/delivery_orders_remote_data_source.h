#pragma once

#include "features/pos/domain/entities/delivery_order.h"
#include "platform/http/http_request.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class ApiService;

// The delivery and take-away orders of a shop at the service. An answer other than 200 fails
// with the operation's text (a ServerException); a call without an answer fails with the REST
// client's own error. Ids go into paths as one encoded segment; an empty id is refused without a
// request.
class DeliveryOrdersRemoteDataSource
{
public:
    explicit DeliveryOrdersRemoteDataSource(std::shared_ptr<ApiService> api);
    ~DeliveryOrdersRemoteDataSource();

    // GET /orders?shopId&type&page&limit=20[&search][&status]: "ALL" sends no status, any
    // other is sent upper-cased. "Failed to load delivery orders".
    QCoro::Task<PaginatedDeliveryOrders> getDeliveryOrders(QString orderType, qint64 shopId,
                                                           QString status, QString search,
                                                           int page = 1);
    // GET /orders/stats?shopId&type. "Failed to load delivery orders summary".
    QCoro::Task<DeliveryOrdersSummary> getDeliveryOrdersSummary(qint64 shopId, QString orderType);
    // GET /orders/<id>?shopId; none on any failure.
    QCoro::Task<std::optional<DeliveryOrder>> getDeliveryOrder(QString id, qint64 shopId);
    // PATCH /orders/<id>/status?shopId {"status": "delivered"}: the updated order, or a bare
    // delivered one when the answer holds none. "Failed to mark order as delivered".
    QCoro::Task<DeliveryOrder> markDeliveryOrderDelivered(QString id, qint64 shopId);
    // PATCH /orders/<id>/status?shopId {"status": "cancel"}. "Failed to cancel order".
    QCoro::Task<void> cancelDeliveryOrder(QString id, qint64 shopId);

    // GET /pos/delivery-orders?shopId: the shop's delivery orders, whoever picked them.
    // "Failed to load delivery orders".
    QCoro::Task<QList<DeliveryOrder>> getDeliveryOrdersForShop(qint64 shopId);
    // POST /pos/delivery-orders/<id>/pick {"deliveryBoyId"}: the picked order. A refusal fails
    // with the service's message, else "Order is not available for pickup".
    QCoro::Task<DeliveryOrder> pickDeliveryOrder(QString orderId, QString userId);

    static constexpr int pageLimit = 20;

private:
    std::shared_ptr<ApiService> m_api;
};
