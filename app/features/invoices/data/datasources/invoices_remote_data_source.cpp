/*
 * Builds the requests that list, summarise, fetch and return invoices, and sends them all through
 * call(). A request with an empty path stands for a missing id, which is how the methods taking an
 * id hand the refusal over to call(). The methods are coroutines that take their arguments by
 * value, so these stay valid while a request is awaited, even after the caller's own copies are
 * gone.
 */
#include "features/invoices/data/datasources/invoices_remote_data_source.h"

#include "core/network/api_call.h"
#include "core/network/api_service.h"
#include "core/network/shop_scoped_calls.h"
#include "core/utils/json_reader.h"
#include "platform/http/url_join.h"
#include "platform/json/ordered_json.h"

namespace InvoicesRemoteDetail {

// Shared start of the three reading paths: shop 12 gives "/invoices/12".
QString shopPath(qint64 shopId)
{
    return QStringLiteral("/invoices/") + QString::number(shopId);
}

} // namespace InvoicesRemoteDetail

InvoicesRemoteDataSource::InvoicesRemoteDataSource(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

QCoro::Task<ApiResponse<QJsonObject>> InvoicesRemoteDataSource::call(HttpRequest request)
{
    // The error text for a request whose path was left empty; returnInvoice shares it for a
    // missing order id.
    const QString refusal = QStringLiteral("No invoice id given");
    co_return co_await sendApiCallOnPath<QJsonObject>(m_api, std::move(request), refusal);
}

QCoro::Task<ApiResponse<QJsonObject>> InvoicesRemoteDataSource::getInvoices(ListQuery query)
{
    HttpRequest request;
    request.path = InvoicesRemoteDetail::shopPath(query.shopId);
    // Tested for presence only, so a status that is set but empty is still sent.
    if (query.status)
        request.query.addQueryItem(QStringLiteral("status"), *query.status);
    ShopScopedCalls::addSearch(request, query.search);
    if (query.sort)
        request.query.addQueryItem(QStringLiteral("sort"), *query.sort);
    // The page arrives as text and is parsed before it is sent, so unreadable text cannot reach
    // the service. No lower or upper bound is applied here.
    const qint64 page = query.page ? Json::parseInteger(*query.page).value_or(1) : 1;
    request.query.addQueryItem(QStringLiteral("page"), QString::number(page));
    request.query.addQueryItem(QStringLiteral("limit"), QString::number(pageLimit));
    co_return co_await call(std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> InvoicesRemoteDataSource::getInvoiceSummary(qint64 shopId)
{
    HttpRequest request;
    request.path = InvoicesRemoteDetail::shopPath(shopId) + QStringLiteral("/stats");
    co_return co_await call(std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> InvoicesRemoteDataSource::getInvoiceById(QString id,
                                                                               qint64 shopId)
{
    HttpRequest request;
    // Without this test an empty id would still give a path that starts with the shop's list
    // address, and call() would not see it as missing.
    if (!id.isEmpty())
        request.path = InvoicesRemoteDetail::shopPath(shopId) + u'/' + pathSegment(id);
    co_return co_await call(std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>>
InvoicesRemoteDataSource::returnInvoice(QString orderId, std::optional<QString> reason,
                                        qint64 shopId)
{
    OrderedJson body = OrderedJson::object();
    body.insertIfPresent(QStringLiteral("reason"), reason);
    // The shop is passed to ShopScopedCalls here, not put into the path. An empty order id gives
    // an empty path, so the refusal in call() applies.
    HttpRequest request = ShopScopedCalls::request(
        "POST",
        orderId.isEmpty()
            ? QString()
            : QStringLiteral("/orders/") + pathSegment(orderId) + QStringLiteral("/returns"),
        shopId, std::move(body));
    co_return co_await call(std::move(request));
}
