/*
 * Turns purchasing calls into HTTP requests for suppliers and purchase orders and sends them
 * through the shared ApiService. Each public method builds a path, query and body, then passes the
 * request to one private template that picks the type of the answer's body. Paths of single
 * records come from the helpers below, which yield an empty path for an empty id; that empty path
 * is what gets a call refused before it is sent. Parameters are taken by value because these are
 * coroutines, whose frames must own what they use after a suspension.
 */
#include "features/purchases/data/datasources/purchases_remote_data_source.h"

#include "core/network/api_call.h"
#include "core/network/api_service.h"
#include "core/network/shop_scoped_calls.h"
#include "platform/http/url_join.h"

namespace PurchasesRemoteDetail {

// "<collection>/<id><suffix>" with the id as one encoded segment; empty for an empty id.
QString recordPath(QStringView collection, const QString &id, QStringView suffix = {})
{
    // Without this an empty id would give "/suppliers/", which addresses the collection and not a
    // record.
    if (id.isEmpty())
        return {};
    // The suffix is joined after the id is encoded, so its slash still separates: id "12" with
    // "/receive" under "/purchase-orders" gives "/purchase-orders/12/receive".
    return collection.toString() + u'/' + pathSegment(id) + suffix.toString();
}

QString supplierPath(const QString &id)
{
    return recordPath(u"/suppliers", id);
}

// Takes the action's suffix with its leading slash; without one the path is the order itself.
QString orderPath(const QString &id, QStringView suffix = {})
{
    return recordPath(u"/purchase-orders", id, suffix);
}

} // namespace PurchasesRemoteDetail

PurchasesRemoteDataSource::PurchasesRemoteDataSource(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

// Defined here and not in the header, so it can be used only from this source; the methods below
// use it with QJsonObject and QJsonValue.
template <typename T>
QCoro::Task<ApiResponse<T>> PurchasesRemoteDataSource::call(HttpRequest request)
{
    // Kept as a local of the coroutine so that the text lives until the awaited call ends.
    const QString refusal = QStringLiteral("No record id given");
    co_return co_await sendApiCallOnPath<T>(m_api, std::move(request), refusal);
}

QCoro::Task<ApiResponse<QJsonObject>>
PurchasesRemoteDataSource::getSuppliers(QString search, std::optional<qint64> page, int limit,
                                        qint64 shopId)
{
    // Built by hand because the page is optional; the method is left unset, so the call relies on
    // HttpRequest starting out as a GET.
    HttpRequest request;
    request.path = QStringLiteral("/suppliers");
    ShopScopedCalls::addSearch(request, search);
    // A missing page sends no "page" at all, which differs from asking for page 1.
    if (page)
        request.query.addQueryItem(QStringLiteral("page"), QString::number(*page));
    request.query.addQueryItem(QStringLiteral("shopId"), QString::number(shopId));
    request.query.addQueryItem(QStringLiteral("limit"), QString::number(limit));
    co_return co_await call<QJsonObject>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> PurchasesRemoteDataSource::getSupplierDetails(QString id,
                                                                                    qint64 shopId)
{
    // An empty id leaves the path empty here, and the call then ends in the refusal from call().
    HttpRequest request =
        ShopScopedCalls::request("GET", PurchasesRemoteDetail::supplierPath(id), shopId);
    co_return co_await call<QJsonObject>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> PurchasesRemoteDataSource::addSupplier(HttpBody body,
                                                                             qint64 shopId)
{
    HttpRequest request =
        ShopScopedCalls::request("POST", QStringLiteral("/suppliers"), shopId, std::move(body));
    co_return co_await call<QJsonObject>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>>
PurchasesRemoteDataSource::updateSupplier(QString id, HttpBody body, qint64 shopId)
{
    // The body is moved into the request, so it must not be read after this.
    HttpRequest request = ShopScopedCalls::request("PATCH", PurchasesRemoteDetail::supplierPath(id),
                                                   shopId, std::move(body));
    co_return co_await call<QJsonObject>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonValue>> PurchasesRemoteDataSource::deleteSupplier(QString id,
                                                                               qint64 shopId)
{
    // Answered as QJsonValue, unlike the other calls, so a body that is not an object still gets
    // through to the caller.
    HttpRequest request =
        ShopScopedCalls::request("DELETE", PurchasesRemoteDetail::supplierPath(id), shopId);
    co_return co_await call<QJsonValue>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>>
PurchasesRemoteDataSource::getPurchaseOrders(QString status, std::optional<qint64> page,
                                             qint64 shopId)
{
    HttpRequest request;
    request.path = QStringLiteral("/purchase-orders");
    // An empty status means no filter, so the parameter is left out and not sent as an empty text.
    if (!status.isEmpty())
        request.query.addQueryItem(QStringLiteral("status"), status);
    if (page)
        request.query.addQueryItem(QStringLiteral("page"), QString::number(*page));
    request.query.addQueryItem(QStringLiteral("shopId"), QString::number(shopId));
    // The size is fixed and not the caller's choice, so page numbers stay comparable from one call
    // to the next.
    request.query.addQueryItem(QStringLiteral("limit"), QString::number(orderPageLimit));
    co_return co_await call<QJsonObject>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> PurchasesRemoteDataSource::getPurchaseSummary(qint64 shopId)
{
    HttpRequest request =
        ShopScopedCalls::request("GET", QStringLiteral("/purchase-orders/stats"), shopId);
    co_return co_await call<QJsonObject>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>>
PurchasesRemoteDataSource::getPurchaseOrderDetails(QString id, qint64 shopId)
{
    // No suffix is given, so id "12" asks for "/purchase-orders/12".
    HttpRequest request =
        ShopScopedCalls::request("GET", PurchasesRemoteDetail::orderPath(id), shopId);
    co_return co_await call<QJsonObject>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> PurchasesRemoteDataSource::addPurchaseOrder(HttpBody body,
                                                                                  qint64 shopId)
{
    HttpRequest request = ShopScopedCalls::request("POST", QStringLiteral("/purchase-orders"),
                                                   shopId, std::move(body));
    co_return co_await call<QJsonObject>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>>
PurchasesRemoteDataSource::receivePurchaseOrder(QString id, HttpBody body, QString receiptKey,
                                                qint64 shopId)
{
    // The id becomes part of the path while the lines received travel in the body.
    HttpRequest request = ShopScopedCalls::request(
        "POST", PurchasesRemoteDetail::orderPath(id, u"/receive"), shopId, std::move(body));
    // The key must be the caller's and stay the same when the same receipt is sent again; a fresh
    // one would make the repeat look like a new receipt. An empty key sends no header.
    if (!receiptKey.isEmpty())
        request.headers.set(QByteArrayLiteral("Idempotency-Key"), receiptKey);
    co_return co_await call<QJsonObject>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> PurchasesRemoteDataSource::cancelPurchaseOrder(QString id,
                                                                                     qint64 shopId)
{
    // A POST with no body: the path alone says which order to cancel.
    HttpRequest request =
        ShopScopedCalls::request("POST", PurchasesRemoteDetail::orderPath(id, u"/cancel"), shopId);
    co_return co_await call<QJsonObject>(std::move(request));
}
