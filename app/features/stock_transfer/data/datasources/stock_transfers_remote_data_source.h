#pragma once

#include "core/network/api_response.h"
#include "platform/json/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

class ApiService;

// The "stock-transfers" calls of the REST service. The shop is the one the client's shop
// header names. No transport error escapes; ids go into paths as one encoded segment and an
// empty id is refused without a request.
class StockTransfersRemoteDataSource
{
public:
    explicit StockTransfersRemoteDataSource(std::shared_ptr<ApiService> api);

    // GET stock-transfers with "page", "limit" 10, "status" (a status word) when given and
    // "direction" "incoming" for transfers coming in only.
    QCoro::Task<ApiResponse<QJsonObject>>
    getStockTransfers(qint64 page, std::optional<QString> statusWord, bool incomingOnly);
    // GET stock-transfers/stats, with "direction" as above.
    QCoro::Task<ApiResponse<QJsonObject>> getSummary(bool incomingOnly);
    // GET stock-transfers/<id>.
    QCoro::Task<ApiResponse<QJsonObject>> getStockTransferById(QString id);
    // POST stock-transfers; the key goes in the Idempotency-Key header.
    QCoro::Task<ApiResponse<QJsonObject>> createStockTransfer(OrderedJson body,
                                                              QString idempotencyKey);
    // PATCH stock-transfers/<id>/<action> ("approve", "dispatch", "receive", "cancel"), no body.
    QCoro::Task<ApiResponse<QJsonObject>> moveStockTransfer(QString id, QString action);

    // "stock-transfers/<id><suffix>" with the id as one encoded segment; empty for an empty id.
    static QString transferPath(const QString &id, QStringView suffix = {});

private:
    std::shared_ptr<ApiService> m_api;
};
