#pragma once

#include "core/network/api_response.h"
#include "platform/http/http_request.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>

class ApiService;

// The sale feature's calls of the REST service, for one shop each. A failed call is a failed
// ApiResponse carrying the error and the error answer's body; no transport error escapes.
class PosRemoteDataSource
{
public:
    explicit PosRemoteDataSource(std::shared_ptr<ApiService> api);

    // POST /orders?shopId with the order body; the sale's idempotency key, when not empty, goes
    // in the Idempotency-Key header so that a repeat of the same sale is booked once.
    QCoro::Task<ApiResponse<QJsonObject>> placeOrder(HttpBody body, QString idempotencyKey,
                                                     qint64 shopId);
    // GET /orders/stats?shopId&type=DELIVERY.
    QCoro::Task<ApiResponse<QJsonObject>> getDeliveryStats(qint64 shopId);
    // GET /customers?shopId&limit=100; the answer may be the list or an object with "data".
    QCoro::Task<ApiResponse<QJsonValue>> getCustomers(qint64 shopId);

    static constexpr int customerLimit = 100;

private:
    std::shared_ptr<ApiService> m_api;
};
