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

// The customer book's calls of the REST service, each for the shop it is given. A failed call
// is a failed ApiResponse carrying the error and the error answer's body; no transport error
// escapes. Ids go into paths as one encoded segment; an empty id is refused without a request.
class CustomersRemoteDataSource
{
public:
    // One page of the list.
    struct ListQuery
    {
        std::optional<QString> page; // none: the first page, sent without "page"
        QString filter;              // always sent, empty included
        QString search;              // sent trimmed, unless blank
        std::optional<QString> sortBy;
        qint64 shopId = 0;
    };

    explicit CustomersRemoteDataSource(std::shared_ptr<ApiService> api);

    // GET /customers with "filter", "sortBy", "search", "page" (1 for a page that is not a
    // number), "shopId" and "limit" 8.
    QCoro::Task<ApiResponse<QJsonObject>> getCustomers(ListQuery query);
    // GET /customers/stats.
    QCoro::Task<ApiResponse<QJsonObject>> getCustomerSummary(qint64 shopId);
    // GET /customers/<id>.
    QCoro::Task<ApiResponse<QJsonObject>> getCustomerDetails(QString id, qint64 shopId);
    // POST /customers; the idempotency key, when not empty, goes in the Idempotency-Key header
    // so that a repeated request creates one customer.
    QCoro::Task<ApiResponse<QJsonObject>> addCustomer(HttpBody body, QString idempotencyKey,
                                                      qint64 shopId);
    // PATCH /customers/<id>.
    QCoro::Task<ApiResponse<QJsonObject>> updateCustomer(QString id, HttpBody body, qint64 shopId);
    // DELETE /customers/<id>; the answer may be any JSON value.
    QCoro::Task<ApiResponse<QJsonValue>> deleteCustomer(QString id, qint64 shopId);

    // "/customers/<id><suffix>" with the id as one encoded segment; empty for an empty id.
    static QString customerPath(const QString &id, QStringView suffix = {});

    static constexpr int pageLimit = 8;

private:
    template <typename T> QCoro::Task<ApiResponse<T>> call(HttpRequest request);

    std::shared_ptr<ApiService> m_api;
};
