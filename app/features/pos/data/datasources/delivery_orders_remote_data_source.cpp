#include "features/pos/data/datasources/delivery_orders_remote_data_source.h"

#include "core/network/api_service.h"
#include "core/network/failures.h"
#include "core/utils/checked_number.h"
#include "core/utils/json_reader.h"
#include "features/pos/data/models/delivery_order_model.h"
#include "platform/http/url_join.h"

#include <QCoro/QCoroTimer>
#include <QJsonArray>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

HttpRequest makeRequest(const char *method, QString path, std::optional<qint64> shopId)
{
    HttpRequest request;
    request.method = QByteArray(method);
    request.path = std::move(path);
    if (shopId)
        request.query.addQueryItem(u"shopId"_s, QString::number(*shopId));
    return request;
}

QString statusPath(const QString &id)
{
    return u"/orders/"_s + pathSegment(id) + u"/status"_s;
}

OrderedJson statusBody(const QString &status)
{
    OrderedJson body = OrderedJson::object();
    body.insert(u"status"_s, status);
    return body;
}

qint64 wholeNumberOf(const QJsonValue &value, qint64 fallback)
{
    return Json::parseInteger(Json::text(value, QString::number(fallback))).value_or(fallback);
}

PaginatedDeliveryOrders pageOf(const QJsonValue &body)
{
    QJsonArray rows;
    PaginatedDeliveryOrders page;
    if (body.isObject()) {
        const QJsonObject object = body.toObject();
        const QJsonValue data = object.value(u"data");
        if (!Json::isMissing(data) && !data.isArray())
            throw JsonTypeError::notA(u"data", u"a list");
        rows = data.toArray();
        page.total = rows.size();
        const QJsonValue meta = object.value(u"meta");
        if (!Json::isMissing(meta)) {
            if (!meta.isObject())
                throw JsonTypeError::notA(u"meta", u"an object");
            const QJsonObject paging = meta.toObject();
            page.total = Json::isMissing(paging.value(u"total"))
                             ? 0
                             : wholeNumberOf(paging.value(u"total"), rows.size());
            page.page = CheckedNumber::clamped<int>(wholeNumberOf(paging.value(u"page"), 1));
            const qint64 limit = wholeNumberOf(paging.value(u"limit"), 20);
            const qint64 pages = limit < 1 ? 1 : CheckedNumber::pagesFor(page.total, limit);
            page.hasMore = page.page < pages;
        }
    } else if (body.isArray()) {
        rows = body.toArray();
        page.total = rows.size();
    }
    for (const QJsonValue row : rows) {
        if (!row.isObject())
            throw JsonTypeError::notA(u"data", u"a list of objects");
        page.orders.append(DeliveryOrderModel::fromJson(row.toObject()));
    }
    return page;
}

DeliveryOrder bareDelivered(const QString &id, qint64 shopId)
{
    return DeliveryOrder{.id = id,
                         .shopId = shopId,
                         .avatarColorValue = 0xFF6366F1,
                         .status = DeliveryOrderStatus::delivered,
                         .createdAt = QDateTime::currentDateTimeUtc()};
}

} // namespace

DeliveryOrdersRemoteDataSource::DeliveryOrdersRemoteDataSource(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

DeliveryOrdersRemoteDataSource::~DeliveryOrdersRemoteDataSource() = default;

QCoro::Task<PaginatedDeliveryOrders>
DeliveryOrdersRemoteDataSource::getDeliveryOrders(QString orderType, qint64 shopId, QString status,
                                                  QString search, int page)
{
    HttpRequest request = makeRequest("GET", u"/orders"_s, shopId);
    request.query.addQueryItem(u"type"_s, orderType);
    request.query.addQueryItem(u"page"_s, QString::number(std::max(1, page)));
    request.query.addQueryItem(u"limit"_s, QString::number(pageLimit));
    if (const QString trimmed = search.trimmed(); !trimmed.isEmpty())
        request.query.addQueryItem(u"search"_s,
                                   QString::fromLatin1(QUrl::toPercentEncoding(trimmed)));
    if (status.toUpper() != u"ALL")
        request.query.addQueryItem(u"status"_s, status.toUpper());
    const auto client = m_api->client();
    const HttpResponse response = co_await client->send(std::move(request));
    try {
        if (response.statusCode == 200 && !response.data.isUndefined())
            co_return pageOf(response.data);
    } catch (const JsonTypeError &) {
    }
    throw ServerException(u"Failed to load delivery orders"_s);
}

QCoro::Task<DeliveryOrdersSummary>
DeliveryOrdersRemoteDataSource::getDeliveryOrdersSummary(qint64 shopId, QString orderType)
{
    HttpRequest request = makeRequest("GET", u"/orders/stats"_s, shopId);
    request.query.addQueryItem(u"type"_s, orderType);
    const auto client = m_api->client();
    const HttpResponse response = co_await client->send(std::move(request));
    const QJsonValue data = response.data.toObject().value(u"data");
    if (response.statusCode != 200 || !response.data.isObject() ||
        (!Json::isMissing(data) && !data.isObject()))
        throw ServerException(u"Failed to load delivery orders summary"_s);
    const QJsonObject counts = data.toObject();
    co_return DeliveryOrdersSummary{
        .totalOrder = Json::parseInteger(Json::text(counts.value(u"totalOrder"))).value_or(0),
        .pending = Json::parseInteger(Json::text(counts.value(u"pending"))).value_or(0),
        .orderValue = Json::parseReal(Json::text(counts.value(u"orderValue"))).value_or(0),
    };
}

QCoro::Task<std::optional<DeliveryOrder>>
DeliveryOrdersRemoteDataSource::getDeliveryOrder(QString id, qint64 shopId)
{
    if (id.isEmpty())
        co_return std::nullopt;
    const auto client = m_api->client();
    try {
        HttpRequest request = makeRequest("GET", u"/orders/"_s + pathSegment(id), shopId);
        const HttpResponse response = co_await client->send(std::move(request));
        const QJsonValue data = response.data.toObject().value(u"data");
        if (response.statusCode == 200 && !Json::isMissing(data))
            co_return DeliveryOrderModel::fromJson(data.toObject());
    } catch (const std::exception &) {
    }
    co_return std::nullopt;
}

QCoro::Task<DeliveryOrder> DeliveryOrdersRemoteDataSource::markDeliveryOrderDelivered(QString id,
                                                                                      qint64 shopId)
{
    const QString failure = u"Failed to mark order as delivered"_s;
    if (id.isEmpty())
        throw ServerException(failure);
    HttpRequest request = makeRequest("PATCH", statusPath(id), shopId);
    request.body = statusBody(u"delivered"_s);
    const auto client = m_api->client();
    const HttpResponse response = co_await client->send(std::move(request));
    if (response.statusCode != 200 || response.data.isUndefined())
        throw ServerException(failure);
    const QJsonValue data = response.data.toObject().value(u"data");
    if (!response.data.isObject() || Json::isMissing(data))
        co_return bareDelivered(id, shopId);
    try {
        co_return DeliveryOrderModel::fromJson(data.toObject());
    } catch (const JsonTypeError &) {
    }
    throw ServerException(failure);
}

QCoro::Task<void> DeliveryOrdersRemoteDataSource::cancelDeliveryOrder(QString id, qint64 shopId)
{
    if (id.isEmpty())
        throw ServerException(u"Failed to cancel order"_s);
    HttpRequest request = makeRequest("PATCH", statusPath(id), shopId);
    request.body = statusBody(u"cancel"_s);
    const auto client = m_api->client();
    const HttpResponse response = co_await client->send(std::move(request));
    if (response.statusCode != 200 || response.data.isUndefined())
        throw ServerException(u"Failed to cancel order"_s);
}

QCoro::Task<QList<DeliveryOrder>>
DeliveryOrdersRemoteDataSource::getDeliveryOrdersForShop(qint64 shopId)
{
    const auto client = m_api->client();
    HttpRequest request = makeRequest("GET", u"/pos/delivery-orders"_s, shopId);
    const HttpResponse response = co_await client->send(std::move(request));
    try {
        if (response.statusCode == 200 && !response.data.isUndefined())
            co_return pageOf(response.data).orders;
    } catch (const JsonTypeError &) {
    }
    throw ServerException(u"Failed to load delivery orders"_s);
}

QCoro::Task<DeliveryOrder> DeliveryOrdersRemoteDataSource::pickDeliveryOrder(QString orderId,
                                                                             QString userId)
{
    const QString refused = u"Order is not available for pickup"_s;
    if (orderId.isEmpty())
        throw ServerException(u"Order not found"_s);
    HttpRequest request = makeRequest(
        "POST", u"/pos/delivery-orders/"_s + pathSegment(orderId) + u"/pick"_s, std::nullopt);
    OrderedJson body = OrderedJson::object();
    body.insert(u"deliveryBoyId"_s, userId);
    request.body = std::move(body);
    const auto client = m_api->client();
    HttpResponse response;
    try {
        response = co_await client->send(std::move(request));
    } catch (const HttpError &error) {
        const int status = error.statusCode().value_or(0);
        const QString message = Json::text(error.responseData().toObject().value(u"message"));
        if (status >= 400 && status < 500 && status != 401)
            throw ServerException(message.isEmpty() ? refused : message);
        throw;
    }
    const QJsonValue data = response.data.toObject().value(u"data");
    try {
        if (response.statusCode == 200 && data.isObject())
            co_return DeliveryOrderModel::fromJson(data.toObject());
    } catch (const JsonTypeError &) {
    }
    throw ServerException(refused);
}
