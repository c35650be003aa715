#pragma once

#include "core/network/failures.h"
#include "features/pos/domain/entities/delivery_order.h"
#include "platform/either.h"
#include "platform/http/http_request.h"
#include "platform/http/http_response.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class ApiService;

// The delivery and take-away orders of a shop at the service. An answer other than 200, or one
// that does not read, fails with the operation's text; a refused call or one without an answer
// fails with the service's reason, else the error model's text (AppFailureMapper). Ids go into
// paths as one encoded segment; an empty id is refused without a request.
class DeliveryOrdersRemoteDataSource
{
public:
    explicit DeliveryOrdersRemoteDataSource(std::shared_ptr<ApiService> api);
    ~DeliveryOrdersRemoteDataSource();

    // GET /orders?shopId&type&page&limit=20[&search][&status]: "ALL" sends no status, any
    // other is sent upper-cased. "Failed to load delivery orders".
    QCoro::Task<Either<Failure, PaginatedDeliveryOrders>>
    getDeliveryOrders(QString orderType, qint64 shopId, QString status, QString search,
                      int page = 1);
    // GET /orders/stats?shopId&type. "Failed to load delivery orders summary".
    QCoro::Task<Either<Failure, DeliveryOrdersSummary>> getDeliveryOrdersSummary(qint64 shopId,
                                                                                 QString orderType);
    // GET /orders/<id>?shopId; any failure is the "order not found" text.
    QCoro::Task<Either<Failure, DeliveryOrder>> getDeliveryOrder(QString id, qint64 shopId);
    // PATCH /orders/<id>/status?shopId {"status": "delivered"}: the updated order, or a bare
    // delivered one when the answer holds none. "Failed to mark order as delivered".
    QCoro::Task<Either<Failure, DeliveryOrder>> markDeliveryOrderDelivered(QString id,
                                                                           qint64 shopId);
    // PATCH /orders/<id>/status?shopId {"status": "cancel"}. "Failed to cancel order".
    QCoro::Task<Either<Failure, bool>> cancelDeliveryOrder(QString id, qint64 shopId);

    // GET /pos/delivery-orders?shopId: the shop's delivery orders, whoever picked them.
    // "Failed to load delivery orders".
    QCoro::Task<Either<Failure, QList<DeliveryOrder>>> getDeliveryOrdersForShop(qint64 shopId);
    // POST /pos/delivery-orders/<id>/pick {"deliveryBoyId"}: the picked order. A refusal fails
    // with the service's message, else "Order is not available for pickup".
    QCoro::Task<Either<Failure, DeliveryOrder>> pickDeliveryOrder(QString orderId, QString userId);

    static constexpr int pageLimit = 20;

private:
    // The answer, or the failure of a call that got none or a refusal, with the text of
    // `operationKey` when the error model has no better one.
    QCoro::Task<Either<Failure, HttpResponse>> send(HttpRequest request, QString operationKey);

    std::shared_ptr<ApiService> m_api;
};
