#include "features/pos/data/datasources/delivery_orders_remote_data_source.h"

#include "core/localization/app_localizations.h"
#include "core/network/api_service.h"
#include "core/network/app_failure.h"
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

// A call the service did not answer with 200: the service's reason, the error model's text of a
// refusal, no answer or a fault of the service, else the operation's own text.
Failure transportFailure(const HttpError &error, const QString &operationKey)
{
    const AppFailure failure = AppFailureMapper::fromTransportError(error, operationKey);
    if (failure.message && !failure.message->trimmed().isEmpty())
        return Failure::server(*failure.message);
    return Failure::server(AppLocalizations::tr(failure.messageKey));
}

template <typename T> Either<Failure, T> failed(const QString &text)
{
    return Either<Failure, T>::left(Failure::server(text));
}

} // namespace

DeliveryOrdersRemoteDataSource::DeliveryOrdersRemoteDataSource(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

DeliveryOrdersRemoteDataSource::~DeliveryOrdersRemoteDataSource() = default;

QCoro::Task<Either<Failure, HttpResponse>>
DeliveryOrdersRemoteDataSource::send(HttpRequest request, QString operationKey)
{
    const auto client = m_api->client();
    try {
        const HttpResponse response = co_await client->send(std::move(request));
        co_return Either<Failure, HttpResponse>::right(response);
    } catch (const HttpError &error) {
        co_return Either<Failure, HttpResponse>::left(transportFailure(error, operationKey));
    }
}

QCoro::Task<Either<Failure, PaginatedDeliveryOrders>>
DeliveryOrdersRemoteDataSource::getDeliveryOrders(QString orderType, qint64 shopId, QString status,
                                                  QString search, int page)
{
    using Answer = Either<Failure, PaginatedDeliveryOrders>;
    HttpRequest request = makeRequest("GET", u"/orders"_s, shopId);
    request.query.addQueryItem(u"type"_s, orderType);
    request.query.addQueryItem(u"page"_s, QString::number(std::max(1, page)));
    request.query.addQueryItem(u"limit"_s, QString::number(pageLimit));
    if (const QString trimmed = search.trimmed(); !trimmed.isEmpty())
        request.query.addQueryItem(u"search"_s,
                                   QString::fromLatin1(QUrl::toPercentEncoding(trimmed)));
    if (status.toUpper() != u"ALL")
        request.query.addQueryItem(u"status"_s, status.toUpper());
    auto call = send(std::move(request), u"pos_error_load_delivery"_s);
    const Either<Failure, HttpResponse> sent = co_await std::move(call);
    if (sent.isLeft())
        co_return Answer::left(sent.leftValue());
    const HttpResponse &response = sent.rightValue();
    try {
        if (response.statusCode == 200 && !response.data.isUndefined())
            co_return Answer::right(pageOf(response.data));
    } catch (const JsonTypeError &) {
    }
    co_return failed<PaginatedDeliveryOrders>(u"Failed to load delivery orders"_s);
}

QCoro::Task<Either<Failure, DeliveryOrdersSummary>>
DeliveryOrdersRemoteDataSource::getDeliveryOrdersSummary(qint64 shopId, QString orderType)
{
    using Answer = Either<Failure, DeliveryOrdersSummary>;
    const QString failure = u"Failed to load delivery orders summary"_s;
    HttpRequest request = makeRequest("GET", u"/orders/stats"_s, shopId);
    request.query.addQueryItem(u"type"_s, orderType);
    auto call = send(std::move(request), u"pos_error_load_delivery"_s);
    const Either<Failure, HttpResponse> sent = co_await std::move(call);
    if (sent.isLeft())
        co_return Answer::left(sent.leftValue());
    const HttpResponse &response = sent.rightValue();
    const QJsonValue data = response.data.toObject().value(u"data");
    if (response.statusCode != 200 || !response.data.isObject() ||
        (!Json::isMissing(data) && !data.isObject()))
        co_return failed<DeliveryOrdersSummary>(failure);
    const QJsonObject counts = data.toObject();
    co_return Answer::right(DeliveryOrdersSummary{
        .totalOrder = Json::parseInteger(Json::text(counts.value(u"totalOrder"))).value_or(0),
        .pending = Json::parseInteger(Json::text(counts.value(u"pending"))).value_or(0),
        .orderValue = Json::parseReal(Json::text(counts.value(u"orderValue"))).value_or(0),
    });
}

QCoro::Task<Either<Failure, DeliveryOrder>>
DeliveryOrdersRemoteDataSource::getDeliveryOrder(QString id, qint64 shopId)
{
    using Answer = Either<Failure, DeliveryOrder>;
    const QString notFound = AppLocalizations::tr(u"pos_order_not_found"_s);
    if (id.isEmpty())
        co_return failed<DeliveryOrder>(notFound);
    HttpRequest request = makeRequest("GET", u"/orders/"_s + pathSegment(id), shopId);
    auto call = send(std::move(request), u"pos_order_not_found"_s);
    const Either<Failure, HttpResponse> sent = co_await std::move(call);
    if (sent.isRight()) {
        const HttpResponse &response = sent.rightValue();
        const QJsonValue data = response.data.toObject().value(u"data");
        try {
            if (response.statusCode == 200 && !Json::isMissing(data))
                co_return Answer::right(DeliveryOrderModel::fromJson(data.toObject()));
        } catch (const std::exception &) {
        }
    }
    co_return failed<DeliveryOrder>(notFound);
}

QCoro::Task<Either<Failure, DeliveryOrder>>
DeliveryOrdersRemoteDataSource::markDeliveryOrderDelivered(QString id, qint64 shopId)
{
    using Answer = Either<Failure, DeliveryOrder>;
    const QString failure = u"Failed to mark order as delivered"_s;
    if (id.isEmpty())
        co_return failed<DeliveryOrder>(failure);
    HttpRequest request = makeRequest("PATCH", statusPath(id), shopId);
    request.body = statusBody(u"delivered"_s);
    auto call = send(std::move(request), u"delivery_error_mark_delivered"_s);
    const Either<Failure, HttpResponse> sent = co_await std::move(call);
    if (sent.isLeft())
        co_return Answer::left(sent.leftValue());
    const HttpResponse &response = sent.rightValue();
    if (response.statusCode != 200 || response.data.isUndefined())
        co_return failed<DeliveryOrder>(failure);
    const QJsonValue data = response.data.toObject().value(u"data");
    if (!response.data.isObject() || Json::isMissing(data))
        co_return Answer::right(bareDelivered(id, shopId));
    try {
        co_return Answer::right(DeliveryOrderModel::fromJson(data.toObject()));
    } catch (const JsonTypeError &) {
    }
    co_return failed<DeliveryOrder>(failure);
}

QCoro::Task<Either<Failure, bool>>
DeliveryOrdersRemoteDataSource::cancelDeliveryOrder(QString id, qint64 shopId)
{
    const QString failure = u"Failed to cancel order"_s;
    if (id.isEmpty())
        co_return failed<bool>(failure);
    HttpRequest request = makeRequest("PATCH", statusPath(id), shopId);
    request.body = statusBody(u"cancel"_s);
    auto call = send(std::move(request), u"delivery_error_cancel"_s);
    const Either<Failure, HttpResponse> sent = co_await std::move(call);
    if (sent.isLeft())
        co_return Either<Failure, bool>::left(sent.leftValue());
    const HttpResponse &response = sent.rightValue();
    if (response.statusCode != 200 || response.data.isUndefined())
        co_return failed<bool>(failure);
    co_return Either<Failure, bool>::right(true);
}

QCoro::Task<Either<Failure, QList<DeliveryOrder>>>
DeliveryOrdersRemoteDataSource::getDeliveryOrdersForShop(qint64 shopId)
{
    using Answer = Either<Failure, QList<DeliveryOrder>>;
    HttpRequest request = makeRequest("GET", u"/pos/delivery-orders"_s, shopId);
    auto call = send(std::move(request), u"delivery_error_load"_s);
    const Either<Failure, HttpResponse> sent = co_await std::move(call);
    if (sent.isLeft())
        co_return Answer::left(sent.leftValue());
    const HttpResponse &response = sent.rightValue();
    try {
        if (response.statusCode == 200 && !response.data.isUndefined())
            co_return Answer::right(pageOf(response.data).orders);
    } catch (const JsonTypeError &) {
    }
    co_return failed<QList<DeliveryOrder>>(u"Failed to load delivery orders"_s);
}

QCoro::Task<Either<Failure, DeliveryOrder>>
DeliveryOrdersRemoteDataSource::pickDeliveryOrder(QString orderId, QString userId)
{
    using Answer = Either<Failure, DeliveryOrder>;
    const QString refused = u"Order is not available for pickup"_s;
    if (orderId.isEmpty())
        co_return failed<DeliveryOrder>(u"Order not found"_s);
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
            co_return failed<DeliveryOrder>(message.isEmpty() ? refused : message);
        co_return Answer::left(transportFailure(error, u"delivery_error_pick"_s));
    }
    const QJsonValue data = response.data.toObject().value(u"data");
    try {
        if (response.statusCode == 200 && data.isObject())
            co_return Answer::right(DeliveryOrderModel::fromJson(data.toObject()));
    } catch (const JsonTypeError &) {
    }
    co_return failed<DeliveryOrder>(refused);
}
