/*
 * Builds the HTTP requests that read orders, change their status and assign them, and sends them
 * through the shared ApiService. Each public method puts together an HttpRequest with the helpers
 * below and passes it to call(), the one place where sending happens. A missing order id travels
 * as an empty path, which call() answers with a refusal. The only state is the service pointer, so
 * the methods need no order among themselves.
 */
#include "features/pos/data/datasources/delivery_orders_remote_data_source.h"

#include "core/network/api_call.h"
#include "core/network/api_service.h"
#include "platform/http/url_join.h"

#include <QUrl>
#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Without a shop id the query stays empty, as pickDeliveryOrder needs; with one, shopId is the
// first query item.
HttpRequest makeRequest(const char *method, QString path, std::optional<qint64> shopId)
{
    HttpRequest request;
    request.method = QByteArray(method);
    request.path = std::move(path);
    if (shopId)
        request.query.addQueryItem(u"shopId"_s, QString::number(*shopId));
    return request;
}

// "/orders/<id><suffix>"; empty for an empty id.
QString orderPath(const QString &id, QStringView suffix = {})
{
    // The suffix is added only to a real id: "7" with "/status" gives "/orders/7/status", while an
    // empty id must not become "/orders//status".
    return id.isEmpty() ? QString() : u"/orders/"_s + pathSegment(id) + suffix.toString();
}

HttpRequest statusRequest(const QString &id, qint64 shopId, const QString &status)
{
    HttpRequest request = makeRequest("PATCH", orderPath(id, u"/status"), shopId);
    OrderedJson body = OrderedJson::object();
    body.insert(u"status"_s, status);
    request.body = std::move(body);
    return request;
}

} // namespace

DeliveryOrdersRemoteDataSource::DeliveryOrdersRemoteDataSource(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

// Takes the request by value, so the coroutine owns it while suspended. The refusal text is the
// error for an empty path.
QCoro::Task<ApiResponse<QJsonValue>> DeliveryOrdersRemoteDataSource::call(HttpRequest request)
{
    const QString refusal = u"No order id given"_s;
    co_return co_await sendApiCallOnPath<QJsonValue>(m_api, std::move(request), refusal);
}

QCoro::Task<ApiResponse<QJsonValue>>
DeliveryOrdersRemoteDataSource::getDeliveryOrders(QString orderType, qint64 shopId, QString status,
                                                  QString search, int page)
{
    HttpRequest request = makeRequest("GET", u"/orders"_s, shopId);
    request.query.addQueryItem(u"type"_s, orderType);
    // Pages count from 1, so 0 or -3 asks for page 1.
    request.query.addQueryItem(u"page"_s, QString::number(std::max(1, page)));
    request.query.addQueryItem(u"limit"_s, QString::number(pageLimit));
    // A search of blanks alone sends no search item. Encoding keeps reserved characters inside the
    // value: "a&b" goes in as "a%26b", not as two query items.
    if (const QString trimmed = search.trimmed(); !trimmed.isEmpty())
        request.query.addQueryItem(u"search"_s,
                                   QString::fromLatin1(QUrl::toPercentEncoding(trimmed)));
    // Both the test and the value use upper case, so "all" also means no filter and "pending" is
    // sent as "PENDING".
    if (status.toUpper() != u"ALL")
        request.query.addQueryItem(u"status"_s, status.toUpper());
    co_return co_await call(std::move(request));
}

QCoro::Task<ApiResponse<QJsonValue>>
DeliveryOrdersRemoteDataSource::getDeliveryOrdersSummary(qint64 shopId, QString orderType)
{
    HttpRequest request = makeRequest("GET", u"/orders/stats"_s, shopId);
    request.query.addQueryItem(u"type"_s, orderType);
    co_return co_await call(std::move(request));
}

QCoro::Task<ApiResponse<QJsonValue>> DeliveryOrdersRemoteDataSource::getDeliveryOrder(QString id,
                                                                                      qint64 shopId)
{
    HttpRequest request = makeRequest("GET", orderPath(id), shopId);
    co_return co_await call(std::move(request));
}

QCoro::Task<ApiResponse<QJsonValue>>
DeliveryOrdersRemoteDataSource::markDeliveryOrderDelivered(QString id, qint64 shopId)
{
    HttpRequest request = statusRequest(id, shopId, u"delivered"_s);
    co_return co_await call(std::move(request));
}

QCoro::Task<ApiResponse<QJsonValue>>
DeliveryOrdersRemoteDataSource::cancelDeliveryOrder(QString id, qint64 shopId)
{
    HttpRequest request = statusRequest(id, shopId, u"cancel"_s);
    co_return co_await call(std::move(request));
}

QCoro::Task<ApiResponse<QJsonValue>>
DeliveryOrdersRemoteDataSource::getDeliveryOrdersForShop(qint64 shopId)
{
    HttpRequest request = makeRequest("GET", u"/pos/delivery-orders"_s, shopId);
    co_return co_await call(std::move(request));
}

QCoro::Task<ApiResponse<QJsonValue>>
DeliveryOrdersRemoteDataSource::pickDeliveryOrder(QString orderId, QString userId)
{
    // orderPath has another prefix and cannot serve here, so the rule of an empty path for an
    // empty id is repeated.
    const QString path = orderId.isEmpty()
                             ? QString()
                             : u"/pos/delivery-orders/"_s + pathSegment(orderId) + u"/pick"_s;
    HttpRequest request = makeRequest("POST", path, std::nullopt);
    OrderedJson body = OrderedJson::object();
    body.insert(u"deliveryBoyId"_s, userId);
    request.body = std::move(body);
    co_return co_await call(std::move(request));
}
