/*
 * Builds the customer portal's HTTP requests and sends them through the shared ApiService. The
 * reads go through get(), which joins a path and its query, while the checkout builds its own POST
 * with a body and a header. The records are not read here: the caller gets the answer's JSON
 * object in an ApiResponse and judges the status and the error itself.
 */
#include "features/customer_portal/data/datasources/customer_portal_remote_data_source.h"

#include "core/network/api_call.h"
#include "core/network/api_service.h"
#include "platform/http/url_join.h"

using namespace Qt::StringLiterals;

CustomerPortalRemoteDataSource::CustomerPortalRemoteDataSource(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

// Path and query are taken by value, because a coroutine keeps its own copies of such parameters
// while it is suspended; a reference could outlive what it refers to.
QCoro::Task<ApiResponse<QJsonObject>>
CustomerPortalRemoteDataSource::get(QString path, QList<std::pair<QString, QString>> query)
{
    HttpRequest request;
    request.method = "GET";
    request.path = std::move(path);
    for (const auto &[key, value] : query)
        request.query.addQueryItem(key, value);
    // This text is for an empty path, which only getShopProducts passes; the other reads have
    // fixed paths.
    const QString refusal = u"No shop id given"_s;
    co_return co_await sendApiCallOnPath<QJsonObject>(m_api, std::move(request), refusal);
}

QCoro::Task<ApiResponse<QJsonObject>>
CustomerPortalRemoteDataSource::getDashboardStats(QString customerId)
{
    auto call = get(u"/customer-portal/dashboard"_s, {{u"customerId"_s, customerId}});
    co_return co_await std::move(call);
}

QCoro::Task<ApiResponse<QJsonObject>> CustomerPortalRemoteDataSource::getOrders(QString customerId)
{
    auto call = get(u"/customer-portal/orders"_s, {{u"customerId"_s, customerId}});
    co_return co_await std::move(call);
}

QCoro::Task<ApiResponse<QJsonObject>>
CustomerPortalRemoteDataSource::getShops(QString customerId, CustomerShopFilter filter)
{
    auto call = get(u"/customer-portal/shops"_s,
                    {{u"customerId"_s, customerId}, {u"filter"_s, customerShopFilterName(filter)}});
    co_return co_await std::move(call);
}

QCoro::Task<ApiResponse<QJsonObject>>
CustomerPortalRemoteDataSource::getShopProducts(QString shopId)
{
    // An empty id would give "/customer-portal/shops//products", so the whole path is left empty
    // instead and get() ends in the refusal.
    const QString path = shopId.isEmpty()
                             ? QString()
                             : u"/customer-portal/shops/"_s + pathSegment(shopId) + u"/products"_s;
    auto call = get(path, {});
    co_return co_await std::move(call);
}

QCoro::Task<ApiResponse<QJsonObject>> CustomerPortalRemoteDataSource::getProfile(QString customerId)
{
    auto call = get(u"/customer-portal/profile"_s, {{u"customerId"_s, customerId}});
    co_return co_await std::move(call);
}

QCoro::Task<ApiResponse<QJsonObject>>
CustomerPortalRemoteDataSource::placeOrder(HttpBody body, QString idempotencyKey)
{
    HttpRequest request;
    request.method = "POST";
    request.path = u"/customer-portal/checkout"_s;
    request.body = std::move(body);
    // Without a key the header is left out altogether, not sent empty.
    if (!idempotencyKey.isEmpty())
        request.headers.set(QByteArrayLiteral("Idempotency-Key"), idempotencyKey);
    co_return co_await sendApiCall<QJsonObject>(m_api, std::move(request));
}
