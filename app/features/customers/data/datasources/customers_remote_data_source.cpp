/*
 * Builds the customer requests and sends them all through the private call template, which fixes
 * the answer type and the refusal text. The path decides whether a request goes out: customerPath
 * gives an empty path for an empty id, and the refusal text is the answer to that. The list fills
 * in its query by hand, while the other calls hand their shop to ShopScopedCalls::request. The
 * coroutines take their parameters by value, so these outlive each suspension.
 */
#include "features/customers/data/datasources/customers_remote_data_source.h"

#include "core/network/api_call.h"
#include "core/network/api_service.h"
#include "core/network/shop_scoped_calls.h"
#include "core/utils/json_reader.h"
#include "platform/http/url_join.h"

CustomersRemoteDataSource::CustomersRemoteDataSource(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

QString CustomersRemoteDataSource::customerPath(const QString &id, QStringView suffix)
{
    if (id.isEmpty())
        return {};
    // Encoding keeps a slash inside an id from adding a path level: "a/b" stays one segment.
    return QStringLiteral("/customers/") + pathSegment(id) + suffix.toString();
}

template <typename T>
QCoro::Task<ApiResponse<T>> CustomersRemoteDataSource::call(HttpRequest request)
{
    const QString refusal = QStringLiteral("No customer id given");
    // The request is moved away here, so a caller must have finished its path, query and headers
    // before it calls.
    co_return co_await sendApiCallOnPath<T>(m_api, std::move(request), refusal);
}

QCoro::Task<ApiResponse<QJsonObject>> CustomersRemoteDataSource::getCustomers(ListQuery query)
{
    HttpRequest request;
    request.path = QStringLiteral("/customers");
    request.query.addQueryItem(QStringLiteral("filter"), query.filter);
    // An unset and an empty sort are treated alike and send no "sortBy", unlike the filter, which
    // goes out even when empty.
    if (query.sortBy && !query.sortBy->isEmpty())
        request.query.addQueryItem(QStringLiteral("sortBy"), *query.sortBy);
    ShopScopedCalls::addSearch(request, query.search);
    if (query.page) {
        // The page arrives as text and is written back as a number: "3" sends 3 and "abc" sends 1.
        const qint64 page = Json::parseInteger(*query.page).value_or(1);
        request.query.addQueryItem(QStringLiteral("page"), QString::number(page));
    }
    request.query.addQueryItem(QStringLiteral("shopId"), QString::number(query.shopId));
    request.query.addQueryItem(QStringLiteral("limit"), QString::number(pageLimit));
    co_return co_await call<QJsonObject>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> CustomersRemoteDataSource::getCustomerSummary(qint64 shopId)
{
    HttpRequest request =
        ShopScopedCalls::request("GET", QStringLiteral("/customers/stats"), shopId);
    co_return co_await call<QJsonObject>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>> CustomersRemoteDataSource::getCustomerDetails(QString id,
                                                                                    qint64 shopId)
{
    // An empty id needs no check here: it becomes an empty path, which call answers with a failed
    // response. The update and the delete rely on the same route.
    HttpRequest request = ShopScopedCalls::request("GET", customerPath(id), shopId);
    co_return co_await call<QJsonObject>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>>
CustomersRemoteDataSource::addCustomer(HttpBody body, QString idempotencyKey, qint64 shopId)
{
    HttpRequest request =
        ShopScopedCalls::request("POST", QStringLiteral("/customers"), shopId, std::move(body));
    if (!idempotencyKey.isEmpty())
        request.headers.set(QByteArrayLiteral("Idempotency-Key"), idempotencyKey);
    co_return co_await call<QJsonObject>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonObject>>
CustomersRemoteDataSource::updateCustomer(QString id, HttpBody body, qint64 shopId)
{
    HttpRequest request =
        ShopScopedCalls::request("PATCH", customerPath(id), shopId, std::move(body));
    co_return co_await call<QJsonObject>(std::move(request));
}

QCoro::Task<ApiResponse<QJsonValue>> CustomersRemoteDataSource::deleteCustomer(QString id,
                                                                               qint64 shopId)
{
    HttpRequest request = ShopScopedCalls::request("DELETE", customerPath(id), shopId);
    co_return co_await call<QJsonValue>(std::move(request));
}
