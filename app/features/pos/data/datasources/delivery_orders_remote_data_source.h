#pragma once

#include "core/network/api_response.h"
#include "platform/http/http_request.h"

#include <QCoro/QCoroTask>
#include <QJsonValue>
#include <QString>
#include <memory>

class ApiService;

// The delivery and take-away orders' calls of the REST service. A failed call is a failed
// ApiResponse carrying the error and the error answer's body; no transport error escapes. Ids go
// into paths as one encoded segment; an empty id is refused without a request.
class DeliveryOrdersRemoteDataSource
{
public:
    explicit DeliveryOrdersRemoteDataSource(std::shared_ptr<ApiService> api);

    // GET /orders?shopId&type&page&limit=20[&search][&status]: "ALL" sends no status, any
    // other is sent upper-cased.
    QCoro::Task<ApiResponse<QJsonValue>> getDeliveryOrders(QString orderType, qint64 shopId,
                                                           QString status, QString search,
                                                           int page = 1);
    // GET /orders/stats?shopId&type.
    QCoro::Task<ApiResponse<QJsonValue>> getDeliveryOrdersSummary(qint64 shopId, QString orderType);
    // GET /orders/<id>?shopId.
    QCoro::Task<ApiResponse<QJsonValue>> getDeliveryOrder(QString id, qint64 shopId);
    // PATCH /orders/<id>/status?shopId {"status": "delivered"}.
    QCoro::Task<ApiResponse<QJsonValue>> markDeliveryOrderDelivered(QString id, qint64 shopId);
    // PATCH /orders/<id>/status?shopId {"status": "cancel"}.
    QCoro::Task<ApiResponse<QJsonValue>> cancelDeliveryOrder(QString id, qint64 shopId);
    // GET /pos/delivery-orders?shopId: the shop's delivery orders, whoever picked them.
    QCoro::Task<ApiResponse<QJsonValue>> getDeliveryOrdersForShop(qint64 shopId);
    // POST /pos/delivery-orders/<id>/pick {"deliveryBoyId"}.
    QCoro::Task<ApiResponse<QJsonValue>> pickDeliveryOrder(QString orderId, QString userId);

    static constexpr int pageLimit = 20;

private:
    QCoro::Task<ApiResponse<QJsonValue>> call(HttpRequest request);

    std::shared_ptr<ApiService> m_api;
};
