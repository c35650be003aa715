/*
 * Reads the customer portal's JSON answers into its records and writes the checkout's body. The
 * record readers are put together from small field readers, which fill in a default for a missing
 * value, and from objectsOf, through which the nested lists pass. A wrong shape throws
 * JsonTypeError and nothing here catches it, so one bad member ends the whole read and the
 * repository turns that into a failure.
 */
#include "features/customer_portal/data/models/customer_portal_json.h"

#include "core/theme/content_colours.h"
#include "core/utils/json_reader.h"
#include "core/utils/pos_format_utils.h"

#include <QJsonArray>

namespace CustomerPortalJson {
namespace {

// A missing number and a sent 0 look the same afterwards.
double number(const QJsonObject &json, QStringView key)
{
    return Json::real(json.value(key)).value_or(0);
}

// Meant for counts, as the result is narrowed to an int.
int whole(const QJsonObject &json, QStringView key)
{
    return static_cast<int>(Json::truncatedInteger(json.value(key)).value_or(0));
}

quint32 colour(const QJsonObject &json, QStringView key)
{
    // A colour needs all 32 bits unsigned: the opaque 0xFF3B82F6 is 4282090230, more than a signed
    // int holds. Without a value the brand's indigo is used.
    return static_cast<quint32>(Json::integer(json.value(key)).value_or(AppColors::brandIndigo));
}

// The unit word as the portal shows it: "kg", "pcs", "bag".
QString unitOf(const QJsonObject &json)
{
    return formatPosUnitLabel(Json::text(json.value(u"unit")));
}

// A text that does not parse gives an invalid QDateTime instead of an error, so whoever shows the
// date has to test isValid() first.
QDateTime instantOf(const QJsonValue &value)
{
    const std::optional<QDateTime> parsed = Json::parseIsoDateTime(Json::text(value));
    return parsed.value_or(QDateTime());
}

// A method name that is not known reads as cash, so it does not make the whole answer fail.
PaymentMethod methodOf(const QJsonValue &value)
{
    return PaymentMethods::fromName(Json::text(value)).value_or(PaymentMethod::Cash);
}

QList<SpendingChartPoint> pointsOf(const QJsonValue &value)
{
    QList<SpendingChartPoint> points;
    for (const QJsonObject &row : objectsOf(value))
        points.append({Json::text(row.value(u"label")), number(row, u"amount")});
    return points;
}

} // namespace

QList<QJsonObject> objectsOf(const QJsonValue &value)
{
    // In Qt a missing member is an undefined value and no array, so a list left out throws here
    // too, while an empty list gives no rows. The error names "data" whichever list is being read,
    // nested ones included.
    if (!value.isArray())
        throw JsonTypeError::notA(u"data", u"a list");
    QList<QJsonObject> rows;
    for (const QJsonValue row : value.toArray()) {
        // One wrong item rejects the whole list, so no row is dropped unseen: [{}, 5] throws and
        // does not give one row.
        if (!row.isObject())
            throw JsonTypeError::notA(u"data", u"a list of objects");
        rows.append(row.toObject());
    }
    return rows;
}

CustomerOrder orderOf(const QJsonObject &json)
{
    // C++20 wants these named members in the order the record declares them, so a new field has to
    // go in at its matching place.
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
    // The lines are read last and added to the finished head. A line that does not read throws, so
    // an order is never returned with only some of its lines.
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
    // Both flags are false when they are not sent, so such a shop reads as closed and as one the
    // customer has not bought from.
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
    // Stock is read as a real number like the price, so 2.5 kg keeps its fraction. The description
    // is the one text here read as optional.
    return CustomerShopProduct{.id = Json::text(json.value(u"id")),
                               .name = Json::text(json.value(u"name")),
                               .category = Json::text(json.value(u"category")),
                               .price = number(json, u"price"),
                               .unit = unitOf(json),
                               .stock = number(json, u"stock"),
                               .description = Json::optionalText(json.value(u"description")),
                               .gstRate = number(json, u"gstRate")};
}

CustomerDashboardStats statsOf(const QJsonObject &json)
{
    CustomerDashboardStats stats{.totalSpent = number(json, u"totalSpent"),
                                 .totalOrders = whole(json, u"totalOrders"),
                                 .averageOrderValue = number(json, u"averageOrderValue"),
                                 .weeklySpending = pointsOf(json.value(u"weeklySpending")),
                                 .monthlySpending = pointsOf(json.value(u"monthlySpending"))};
    // The rows from here on are filled by position, not by name. The values must stay in the order
    // of the record's members, as two neighbours of one type, such as amount and percent, could be
    // swapped without the compiler noticing.
    for (const QJsonObject &row : objectsOf(json.value(u"categorySpending")))
        stats.categorySpending.append({Json::text(row.value(u"category")), number(row, u"amount"),
                                       number(row, u"percent"), colour(row, u"colorValue")});
    // Rows are not merged by method, so one with an unknown method stands as a cash row of its
    // own.
    for (const QJsonObject &row : objectsOf(json.value(u"paymentBreakdown")))
        stats.paymentBreakdown.append({methodOf(row.value(u"method")), number(row, u"amount"),
                                       number(row, u"percent"), whole(row, u"orderCount")});
    // Shops and products keep the order in which the service sends them; nothing is sorted or cut
    // here.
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

CustomerProfile profileOf(const QJsonObject &json)
{
    // No member here is a list, so an empty object reads as a profile of empty texts, zeros and an
    // invalid date, without an error.
    return CustomerProfile{.customerId = Json::text(json.value(u"customerId")),
                           .name = Json::text(json.value(u"name")),
                           .email = Json::text(json.value(u"email")),
                           .phone = Json::text(json.value(u"phone")),
                           .addressLine = Json::text(json.value(u"addressLine")),
                           .city = Json::text(json.value(u"city")),
                           .pincode = Json::text(json.value(u"pincode")),
                           .memberSince = instantOf(json.value(u"memberSince")),
                           .totalOrders = whole(json, u"totalOrders"),
                           .lifetimeSpend = number(json, u"lifetimeSpend")};
}

QJsonObject objectData(const QJsonValue &data)
{
    // This check has to come before toObject(), which gives an empty object for a null or any
    // other type; that would then pass for a record of empty texts and zeros.
    if (!data.isObject())
        throw JsonTypeError::notA(u"data", u"an object");
    return data.toObject();
}

OrderedJson checkoutBody(const QString &customerId, const CustomerCheckoutRequest &request)
{
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("customerId"), customerId);
    body.insert(QStringLiteral("shopId"), request.shopId);
    body.insert(QStringLiteral("paymentType"), customerCheckoutPaymentName(request.paymentType));
    // Made before the loop, so a request without items still sends "items" as an empty list.
    OrderedJson items = OrderedJson::array();
    // A line carries no total of its own, and the request's idempotency key is not put in the
    // body, as it travels in a header.
    for (const CustomerCheckoutItem &item : request.items) {
        OrderedJson line = OrderedJson::object();
        line.insert(QStringLiteral("productId"), item.productId);
        line.insert(QStringLiteral("quantity"), item.quantity);
        line.insert(QStringLiteral("unitPrice"), item.unitPrice);
        // The line can be moved, as each round starts a new one.
        items.append(std::move(line));
    }
    body.insert(QStringLiteral("items"), std::move(items));
    body.insert(QStringLiteral("deliveryAddress"), request.deliveryAddress);
    return body;
}

} // namespace CustomerPortalJson
