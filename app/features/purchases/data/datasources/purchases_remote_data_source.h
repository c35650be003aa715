#pragma once

#include "core/network/api_response.h"
#include "platform/http/http_request.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <memory>
#include <optional>

class ApiService;

// Purchasing's calls of the REST service, each for the shop it is given. A failed call is a
// failed ApiResponse carrying the error and the error answer's body; no transport error
// escapes. Ids go into paths as one encoded segment; an empty id is refused without a request.
class PurchasesRemoteDataSource
{
public:
    explicit PurchasesRemoteDataSource(std::shared_ptr<ApiService> api);

    // GET /suppliers with "search" (trimmed, unless blank), "page" (when given), "shopId" and
    // "limit".
    QCoro::Task<ApiResponse<QJsonObject>> getSuppliers(QString search, std::optional<qint64> page,
                                                       int limit, qint64 shopId);
    QCoro::Task<ApiResponse<QJsonObject>> getSupplierDetails(QString id, qint64 shopId);
    QCoro::Task<ApiResponse<QJsonObject>> addSupplier(HttpBody body, qint64 shopId);
    QCoro::Task<ApiResponse<QJsonObject>> updateSupplier(QString id, HttpBody body, qint64 shopId);
    // The answer may be any JSON value.
    QCoro::Task<ApiResponse<QJsonValue>> deleteSupplier(QString id, qint64 shopId);

    // GET /purchase-orders with "status" (when not empty), "page" (when given), "shopId" and
    // "limit" 8.
    QCoro::Task<ApiResponse<QJsonObject>>
    getPurchaseOrders(QString status, std::optional<qint64> page, qint64 shopId);
    QCoro::Task<ApiResponse<QJsonObject>> getPurchaseSummary(qint64 shopId);
    QCoro::Task<ApiResponse<QJsonObject>> getPurchaseOrderDetails(QString id, qint64 shopId);
    QCoro::Task<ApiResponse<QJsonObject>> addPurchaseOrder(HttpBody body, qint64 shopId);
    // POST /purchase-orders/<id>/receive; the receipt key, when not empty, goes in the
    // Idempotency-Key header so that a repeated request books the receipt once.
    QCoro::Task<ApiResponse<QJsonObject>> receivePurchaseOrder(QString id, HttpBody body,
                                                               QString receiptKey, qint64 shopId);
    QCoro::Task<ApiResponse<QJsonObject>> cancelPurchaseOrder(QString id, qint64 shopId);

    static constexpr int orderPageLimit = 8;

private:
    template <typename T> QCoro::Task<ApiResponse<T>> call(HttpRequest request);

    std::shared_ptr<ApiService> m_api;
};
