#pragma once

#include "core/network/api_response.h"
#include "core/network/failures.h"
#include "features/pos/domain/entities/delivery_order.h"
#include "platform/either.h"

#include <QJsonValue>
#include <QList>
#include <QString>

// The answers of the delivery and take-away orders' calls read into records. An answer other
// than 200, or one that does not read, fails with the operation's text; a call refused or
// without an answer fails with the service's reason, else the error model's text
// (AppFailureMapper); a call never sent (an empty id) with the operation's text.
namespace DeliveryOrderAnswers {

// GET /orders: "Failed to load delivery orders".
Either<Failure, PaginatedDeliveryOrders> page(const ApiResponse<QJsonValue> &response);
// GET /orders/stats: "Failed to load delivery orders summary".
Either<Failure, DeliveryOrdersSummary> summary(const ApiResponse<QJsonValue> &response);
// GET /orders/<id>: any failure is the "order not found" text.
Either<Failure, DeliveryOrder> order(const ApiResponse<QJsonValue> &response);
// PATCH /orders/<id>/status "delivered": the updated order, or a bare delivered one (`id` of
// `shopId`) when the answer holds none. "Failed to mark order as delivered".
Either<Failure, DeliveryOrder> delivered(const ApiResponse<QJsonValue> &response, const QString &id,
                                         qint64 shopId);
// PATCH /orders/<id>/status "cancel". "Failed to cancel order".
Either<Failure, bool> cancelled(const ApiResponse<QJsonValue> &response);
// GET /pos/delivery-orders: "Failed to load delivery orders".
Either<Failure, QList<DeliveryOrder>> shopOrders(const ApiResponse<QJsonValue> &response);
// POST /pos/delivery-orders/<id>/pick: the picked order. A refusal (a 4xx other than 401) fails
// with the service's message, else "Order is not available for pickup".
Either<Failure, DeliveryOrder> picked(const ApiResponse<QJsonValue> &response);

} // namespace DeliveryOrderAnswers
