/*
 * Sends orders and reads delivery figures and customers for a shop through the shared ApiService.
 * Each method starts from shopRequest, which sets the verb, the path and the shopId item, then
 * adds its own parts and awaits sendApiCall. No state is kept between calls.
 */
#include "features/pos/data/datasources/pos_remote_data_source.h"

#include "core/network/api_call.h"
#include "core/network/api_service.h"

using namespace Qt::StringLiterals;

namespace {

HttpRequest shopRequest(const char *method, QString path, qint64 shopId)
{
    HttpRequest request;
    request.method = QByteArray(method);
    request.path = std::move(path);
    request.query.addQueryItem(u"shopId"_s, QString::number(shopId));
    return request;
}

} // namespace

PosRemoteDataSource::PosRemoteDataSource(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

QCoro::Task<ApiResponse<QJsonObject>>
PosRemoteDataSource::placeOrder(HttpBody body, QString idempotencyKey, qint64 shopId)
{
    HttpRequest call = shopRequest("POST", u"/orders"_s, shopId);
    call.body = std::move(body);
    // An empty key leaves the header out altogether, so a caller that may repeat a sale must pass
    // the same non-empty key each time.
    if (!idempotencyKey.isEmpty())
        call.headers.set(QByteArrayLiteral("Idempotency-Key"), idempotencyKey);
    co_return co_await sendApiCall<QJsonObject>(m_api, std::move(call));
}

QCoro::Task<ApiResponse<QJsonObject>> PosRemoteDataSource::getDeliveryStats(qint64 shopId)
{
    HttpRequest call = shopRequest("GET", u"/orders/stats"_s, shopId);
    call.query.addQueryItem(u"type"_s, u"DELIVERY"_s);
    co_return co_await sendApiCall<QJsonObject>(m_api, std::move(call));
}

QCoro::Task<ApiResponse<QJsonValue>> PosRemoteDataSource::getCustomers(qint64 shopId)
{
    HttpRequest call = shopRequest("GET", u"/customers"_s, shopId);
    // No page is sent, so one call asks for at most 100 customers.
    call.query.addQueryItem(u"limit"_s, QString::number(customerLimit));
    co_return co_await sendApiCall<QJsonValue>(m_api, std::move(call));
}
