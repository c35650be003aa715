#pragma once

#include "core/network/api_response.h"
#include "platform/http/http_request.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>

class ApiService;

// The invoices' calls of the REST service, each for the shop it is given. A failed call is a
// failed ApiResponse carrying the error and the error answer's body; no transport error escapes.
// Ids go into paths as one encoded segment; an empty id is refused without a request.
class InvoicesRemoteDataSource
{
public:
    struct ListQuery
    {
        std::optional<QString> page; // none, or not a number: page 1
        std::optional<QString> status;
        QString search; // sent trimmed, unless blank
        std::optional<QString> sort;
        qint64 shopId = 0;
    };

    explicit InvoicesRemoteDataSource(std::shared_ptr<ApiService> api);

    // GET /invoices/<shop> with "status", "search", "sort", "page" and "limit" 8.
    QCoro::Task<ApiResponse<QJsonObject>> getInvoices(ListQuery query);
    // GET /invoices/<shop>/stats.
    QCoro::Task<ApiResponse<QJsonObject>> getInvoiceSummary(qint64 shopId);
    // GET /invoices/<shop>/<id>.
    QCoro::Task<ApiResponse<QJsonObject>> getInvoiceById(QString id, qint64 shopId);
    // POST /orders/<id>/returns?shopId=<shop> with {"reason"} or {}.
    QCoro::Task<ApiResponse<QJsonObject>>
    returnInvoice(QString orderId, std::optional<QString> reason, qint64 shopId);

    static constexpr int pageLimit = 8;

private:
    QCoro::Task<ApiResponse<QJsonObject>> call(HttpRequest request);

    std::shared_ptr<ApiService> m_api;
};
