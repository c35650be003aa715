#include "features/customer_portal/data/datasources/customer_portal_remote_data_source.h"

#include "core/network/api_service.h"
#include "core/network/failures.h"
#include "core/network/response_failures.h"
#include "core/utils/json_reader.h"
#include "core/utils/pos_format_utils.h"
#include "platform/http/url_join.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

double number(const QJsonObject &json, QStringView key)
{
    return Json::real(json.value(key)).value_or(0);
}

int whole(const QJsonObject &json, QStringView key)
{
    return static_cast<int>(Json::truncatedInteger(json.value(key)).value_or(0));
}

quint32 colour(const QJsonObject &json, QStringView key)
{
    return static_cast<quint32>(Json::integer(json.value(key)).value_or(0xFF6366F1));
}

// The unit word as the portal shows it: "kg", "pcs", "bag".
QString unitOf(const QJsonObject &json)
{
    return formatPosUnitLabel(Json::text(json.value(u"unit")));
}

QDateTime instantOf(const QJsonValue &value)
{
    const std::optional<QDateTime> parsed = Json::parseIsoDateTime(Json::text(value));
    return parsed.value_or(QDateTime());
}

PaymentMethod methodOf(const QJsonValue &value)
{
    return PaymentMethods::fromName(Json::text(value)).value_or(PaymentMethod::Cash);
}

QList<QJsonObject> objectsOf(const QJsonValue &value)
{
    if (!value.isArray())
        throw JsonTypeError::notA(u"data", u"a list");
    QList<QJsonObject> rows;
    for (const QJsonValue row : value.toArray()) {
        if (!row.isObject())
            throw JsonTypeError::notA(u"data", u"a list of objects");
        rows.append(row.toObject());
    }
    return rows;
}

CustomerOrder orderOf(const QJsonObject &json)
{
    CustomerOrder order{
        .id = Json::text(json.value(u"id")),
        .orderNumber = Json::text(json.value(u"orderNumber")),
        .shopId = Json::text(json.value(u"shopId")),
        .shopName = Json::text(json.value(u"shopName")),
        .shopAddress = Json::text(json.value(u"shopAddress")),
        .shopColorValue = colour(json, u"shopColorValue"),
        .subtotal = number(json, u"subtotal"),
        .gst = number(json, u"gst"),
        .total = number(json, u"total"),
        .paymentMethod = methodOf(json.value(u"paymentMethod")),
        .status = customerOrderStatusOf(Json::text(json.value(u"status"))),
        .createdAt = instantOf(json.value(u"createdAt")),
        .deliveryAddress = Json::text(json.value(u"deliveryAddress")),
    };
    for (const QJsonObject &line : objectsOf(json.value(u"items"))) {
        order.items.append(CustomerOrderItem{.productId = Json::text(line.value(u"productId")),
                                             .name = Json::text(line.value(u"name")),
                                             .quantity = number(line, u"quantity"),
                                             .unit = unitOf(line),
                                             .unitPrice = number(line, u"unitPrice"),
                                             .lineTotal = number(line, u"lineTotal")});
    }
    return order;
}

CustomerShop shopOf(const QJsonObject &json)
{
    return CustomerShop{.id = Json::text(json.value(u"id")),
                        .name = Json::text(json.value(u"name")),
                        .address = Json::text(json.value(u"address")),
                        .phone = Json::text(json.value(u"phone")),
                        .distanceKm = number(json, u"distanceKm"),
                        .hasPurchased = Json::flag(json.value(u"hasPurchased")).value_or(false),
                        .totalSpent = number(json, u"totalSpent"),
                        .orderCount = whole(json, u"orderCount"),
                        .colorValue = colour(json, u"colorValue"),
                        .isOpen = Json::flag(json.value(u"isOpen")).value_or(false),
                        .category = Json::text(json.value(u"category"))};
}

CustomerShopProduct productOf(const QJsonObject &json)
{
    return CustomerShopProduct{.id = Json::text(json.value(u"id")),
                               .name = Json::text(json.value(u"name")),
                               .category = Json::text(json.value(u"category")),
                               .price = number(json, u"price"),
                               .unit = unitOf(json),
                               .stock = number(json, u"stock"),
                               .description = Json::optionalText(json.value(u"description")),
                               .gstRate = number(json, u"gstRate")};
}

QList<SpendingChartPoint> pointsOf(const QJsonValue &value)
{
    QList<SpendingChartPoint> points;
    for (const QJsonObject &row : objectsOf(value))
        points.append({Json::text(row.value(u"label")), number(row, u"amount")});
    return points;
}

CustomerDashboardStats statsOf(const QJsonObject &json)
{
    CustomerDashboardStats stats{.totalSpent = number(json, u"totalSpent"),
                                 .totalOrders = whole(json, u"totalOrders"),
                                 .averageOrderValue = number(json, u"averageOrderValue"),
                                 .weeklySpending = pointsOf(json.value(u"weeklySpending")),
                                 .monthlySpending = pointsOf(json.value(u"monthlySpending"))};
    for (const QJsonObject &row : objectsOf(json.value(u"categorySpending")))
        stats.categorySpending.append({Json::text(row.value(u"category")), number(row, u"amount"),
                                       number(row, u"percent"), colour(row, u"colorValue")});
    for (const QJsonObject &row : objectsOf(json.value(u"paymentBreakdown")))
        stats.paymentBreakdown.append({methodOf(row.value(u"method")), number(row, u"amount"),
                                       number(row, u"percent"), whole(row, u"orderCount")});
    for (const QJsonObject &row : objectsOf(json.value(u"topShops")))
        stats.topShops.append({Json::text(row.value(u"shopId")), Json::text(row.value(u"name")),
                               Json::text(row.value(u"address")), number(row, u"totalSpent"),
                               whole(row, u"orderCount"), colour(row, u"colorValue")});
    for (const QJsonObject &row : objectsOf(json.value(u"topProducts")))
        stats.topProducts.append({Json::text(row.value(u"productId")),
                                  Json::text(row.value(u"name")),
                                  Json::text(row.value(u"category")), number(row, u"totalSpent"),
                                  whole(row, u"timesBought")});
    return stats;
}

QJsonObject objectData(const QJsonValue &data)
{
    if (!data.isObject())
        throw JsonTypeError::notA(u"data", u"an object");
    return data.toObject();
}

// The service's message of a refusal (4xx), else the operation's text; a call without an answer
// or a fault of the service passes on as it came.
[[noreturn]] void rethrowRefusal(const HttpError &error, const QString &failure)
{
    const int status = error.statusCode().value_or(0);
    if (status >= 400 && status < 500 && status != 401) {
        const QString message = Json::text(error.responseData().toObject().value(u"message"));
        if (message.isEmpty())
            throw ServerException(failure);
        throw CustomerPortalRefusal(message);
    }
    throw error;
}

} // namespace

CustomerPortalRemoteDataSource::CustomerPortalRemoteDataSource(std::shared_ptr<ApiService> api)
    : m_api(std::move(api))
{
}

QCoro::Task<QJsonValue>
CustomerPortalRemoteDataSource::getData(QString path, QList<std::pair<QString, QString>> query,
                                        QString failure)
{
    HttpRequest request;
    request.method = "GET";
    request.path = std::move(path);
    for (const auto &[key, value] : query)
        request.query.addQueryItem(key, value);
    const auto client = m_api->client();
    HttpResponse response;
    try {
        response = co_await client->send(std::move(request));
    } catch (const HttpError &error) {
        rethrowRefusal(error, failure);
    }
    if (response.statusCode != 200 || !response.data.isObject())
        throw ServerException(failure);
    co_return response.data.toObject().value(u"data");
}

QCoro::Task<CustomerDashboardStats>
CustomerPortalRemoteDataSource::getDashboardStats(QString customerId)
{
    const QString failure = u"Failed to load dashboard stats"_s;
    auto call = getData(u"/customer-portal/dashboard"_s, {{u"customerId"_s, customerId}}, failure);
    const QJsonValue data = co_await std::move(call);
    try {
        co_return statsOf(objectData(data));
    } catch (const JsonTypeError &) {
    }
    throw ServerException(failure);
}

QCoro::Task<QList<CustomerOrder>> CustomerPortalRemoteDataSource::getOrders(QString customerId)
{
    const QString failure = u"Failed to load orders"_s;
    auto call = getData(u"/customer-portal/orders"_s, {{u"customerId"_s, customerId}}, failure);
    const QJsonValue data = co_await std::move(call);
    QList<CustomerOrder> orders;
    try {
        for (const QJsonObject &row : objectsOf(data))
            orders.append(orderOf(row));
        co_return orders;
    } catch (const JsonTypeError &) {
    }
    throw ServerException(failure);
}

QCoro::Task<QList<CustomerShop>> CustomerPortalRemoteDataSource::getShops(QString customerId,
                                                                          CustomerShopFilter filter)
{
    const QString failure = u"Failed to load shops"_s;
    auto call = getData(
        u"/customer-portal/shops"_s,
        {{u"customerId"_s, customerId}, {u"filter"_s, customerShopFilterName(filter)}}, failure);
    const QJsonValue data = co_await std::move(call);
    QList<CustomerShop> shops;
    try {
        for (const QJsonObject &row : objectsOf(data))
            shops.append(shopOf(row));
        co_return shops;
    } catch (const JsonTypeError &) {
    }
    throw ServerException(failure);
}

QCoro::Task<QList<CustomerShopProduct>>
CustomerPortalRemoteDataSource::getShopProducts(QString shopId)
{
    const QString failure = u"Failed to load shop products"_s;
    if (shopId.isEmpty())
        throw ServerException(failure);
    auto call =
        getData(u"/customer-portal/shops/"_s + pathSegment(shopId) + u"/products"_s, {}, failure);
    const QJsonValue data = co_await std::move(call);
    QList<CustomerShopProduct> products;
    try {
        for (const QJsonObject &row : objectsOf(data))
            products.append(productOf(row));
        co_return products;
    } catch (const JsonTypeError &) {
    }
    throw ServerException(failure);
}

QCoro::Task<CustomerProfile> CustomerPortalRemoteDataSource::getProfile(QString customerId)
{
    const QString failure = u"Failed to load profile"_s;
    auto call = getData(u"/customer-portal/profile"_s, {{u"customerId"_s, customerId}}, failure);
    const QJsonValue data = co_await std::move(call);
    try {
        const QJsonObject json = objectData(data);
        co_return CustomerProfile{.customerId = Json::text(json.value(u"customerId")),
                                  .name = Json::text(json.value(u"name")),
                                  .email = Json::text(json.value(u"email")),
                                  .phone = Json::text(json.value(u"phone")),
                                  .addressLine = Json::text(json.value(u"addressLine")),
                                  .city = Json::text(json.value(u"city")),
                                  .pincode = Json::text(json.value(u"pincode")),
                                  .memberSince = instantOf(json.value(u"memberSince")),
                                  .totalOrders = whole(json, u"totalOrders"),
                                  .lifetimeSpend = number(json, u"lifetimeSpend")};
    } catch (const JsonTypeError &) {
    }
    throw ServerException(failure);
}

QCoro::Task<CustomerOrder>
CustomerPortalRemoteDataSource::placeOrder(QString customerId, CustomerCheckoutRequest request)
{
    const QString failure = u"Failed to place order"_s;
    OrderedJson body = OrderedJson::object();
    body.insert(u"customerId"_s, customerId);
    body.insert(u"shopId"_s, request.shopId);
    body.insert(u"paymentType"_s, customerCheckoutPaymentName(request.paymentType));
    OrderedJson items = OrderedJson::array();
    for (const CustomerCheckoutItem &item : request.items) {
        OrderedJson line = OrderedJson::object();
        line.insert(u"productId"_s, item.productId);
        line.insert(u"quantity"_s, item.quantity);
        line.insert(u"unitPrice"_s, item.unitPrice);
        items.append(std::move(line));
    }
    body.insert(u"items"_s, std::move(items));
    body.insert(u"deliveryAddress"_s, request.deliveryAddress);
    HttpRequest call;
    call.method = "POST";
    call.path = u"/customer-portal/checkout"_s;
    call.body = std::move(body);
    if (!request.idempotencyKey.isEmpty())
        call.headers.set(QByteArrayLiteral("Idempotency-Key"), request.idempotencyKey.toUtf8());
    const auto client = m_api->client();
    HttpResponse response;
    try {
        response = co_await client->send(std::move(call));
    } catch (const HttpError &error) {
        // Only the service's own refusal says nothing was booked; any other failure may hide
        // a booked order and is not told as the customer's mistake.
        if (ResponseFailures::refusesKeySentBefore(error))
            throw CustomerPortalEarlierOrderPlaced(failure);
        if (ResponseFailures::refusesKeyedWrite(error))
            rethrowRefusal(error, failure);
        throw;
    }
    try {
        co_return orderOf(objectData(response.data.toObject().value(u"data")));
    } catch (const JsonTypeError &) {
    }
    throw ServerException(failure);
}
