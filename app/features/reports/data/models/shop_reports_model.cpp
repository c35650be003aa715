/*
 * Builds the whole shop report from the answer's "data" object, one helper for each section.
 * Sections that are objects are read leniently, so a missing one yields empty texts and zeros.
 * Lists read through listOf() and numbers are strict, and a JsonTypeError from any of them leaves
 * fromJson() without a partial report. The amounts stay texts as the service wrote them; only
 * counts and ratios become numbers.
 */
#include "features/reports/data/models/shop_reports_model.h"

#include "core/utils/checked_number.h"
#include "core/utils/json_reader.h"

#include <QJsonArray>
#include <QJsonValue>

namespace ShopReportsModelDetail {

QString text(const QJsonObject &object, QStringView key)
{
    return Json::text(object.value(key));
}

// Serves fields that go by two names; the order of the keys is the order of preference.
QString firstText(const QJsonObject &object, std::initializer_list<QStringView> keys)
{
    return Json::text(Json::firstPresent(object, keys));
}

// A missing count reads as 0, but one that is not a whole number throws. The clamp fits the 64-bit
// value into an int.
int count(const QJsonObject &object, QStringView key)
{
    return CheckedNumber::clamped<int>(Json::strictInteger(object, key).value_or(0));
}

// Passes the number on as it came; nothing here holds it between 0 and 1.
double ratio(const QJsonObject &object, QStringView key)
{
    return Json::strictNumber(object, key).value_or(0);
}

// The member as an object; a missing member or one of another kind reads as an empty one.
QJsonObject objectOf(const QJsonObject &object, QStringView key)
{
    return Json::object(object.value(key));
}

// A list member: missing reads as empty, another kind than a list throws.
QJsonArray listOf(const QJsonObject &object, QStringView key)
{
    return Json::strictArray(object, key).value_or(QJsonArray());
}

// The element as an object, throwing for anything else.
QJsonObject requiredObject(const QJsonValue &element, QStringView list)
{
    // The list's name serves only the error, to tell which list held the wrong element.
    if (!element.isObject())
        throw JsonTypeError::notA(list, u"a list of objects");
    return element.toObject();
}

SummaryCardData card(const QJsonValue &value)
{
    // A missing card becomes one with five empty texts, so the caller needs no check for absence.
    const QJsonObject json = Json::object(value);
    return {.value = text(json, u"value"),
            .label = text(json, u"label"),
            .subtitle = text(json, u"subtitle"),
            .trend = text(json, u"trend"),
            .trendDirection = text(json, u"trendDirection")};
}

ReportSummaryCards summaryCards(const QJsonValue &value)
{
    // The four cards are independent: one that is missing leaves the others as they are.
    const QJsonObject json = Json::object(value);
    return {.revenue = card(json.value(u"revenue")),
            .orders = card(json.value(u"orders")),
            .yearlyRevenue = card(json.value(u"yearlyRevenue")),
            .totalOrders = card(json.value(u"totalOrders"))};
}

ReportSalesTrend salesTrend(const QJsonValue &value)
{
    const QJsonObject json = Json::object(value);
    // Read leniently, unlike the chart's points below: without a peak, its time and revenue are
    // empty texts.
    const QJsonObject peak = objectOf(json, u"peak");
    ReportSalesTrend trend{
        .totalRevenue = text(json, u"totalRevenue"),
        .totalOrders = count(json, u"totalOrders"),
        .peak = {.time = text(peak, u"time"), .revenue = text(peak, u"revenue")}};
    // A missing chart gives no points, whereas a "chartData" that is not a list throws.
    for (const QJsonValue &element : listOf(json, u"chartData")) {
        // One point that is not an object fails the whole report rather than leaving a gap in the
        // chart.
        const QJsonObject point = requiredObject(element, u"chartData");
        trend.chartData.append({.timeLabel = text(point, u"timeLabel"),
                                .revenue = text(point, u"revenue"),
                                .orders = count(point, u"orders"),
                                .valueRatio = ratio(point, u"valueRatio")});
    }
    return trend;
}

ReportDeliveryMetrics deliveryOrders(const QJsonValue &value)
{
    const QJsonObject json = Json::object(value);
    // Without a breakdown the four status counts are 0, even if totalOrders is not; the two are
    // read separately and never compared.
    const QJsonObject breakdown = objectOf(json, u"statusBreakdown");
    return {.totalOrders = count(json, u"totalOrders"),
            .totalRevenue = text(json, u"totalRevenue"),
            .trend = text(json, u"trend"),
            .trendDirection = text(json, u"trendDirection"),
            .statusBreakdown = {.pending = count(breakdown, u"pending"),
                                .inTransit = count(breakdown, u"inTransit"),
                                .delivered = count(breakdown, u"delivered"),
                                .cancelled = count(breakdown, u"cancelled")}};
}

QList<ReportShopOption> shops(const QJsonValue &value)
{
    QList<ReportShopOption> options;
    // Takes the value itself and reads it leniently, not through the strict listOf() that the
    // other lists use.
    for (const QJsonValue &element : Json::array(value)) {
        const QJsonObject shop = Json::object(element);
        // Entries written by ReportsRemoteDataSource use "id" and "name" with an empty location;
        // "shopId" and "shopName" are the second choice.
        ReportShopOption option{.id = firstText(shop, {u"id", u"shopId"}),
                                .name = firstText(shop, {u"name", u"shopName"}),
                                .location = text(shop, u"location")};
        // An entry without an id is dropped, which also drops elements that are not objects, since
        // those read as empty.
        if (!option.id.isEmpty())
            options.append(option);
    }
    return options;
}

QList<ReportShopRevenue> revenueByShop(const QJsonObject &data)
{
    QList<ReportShopRevenue> rows;
    for (const QJsonValue &element : listOf(data, u"revenueByShop")) {
        // An element that is not an object still adds a row here, with empty texts and zeros, so
        // the row count matches the list's length.
        const QJsonObject row = Json::object(element);
        rows.append({.id = firstText(row, {u"id", u"shopId"}),
                     .name = text(row, u"name"),
                     .revenue = text(row, u"revenue"),
                     .orders = count(row, u"orders"),
                     .trend = text(row, u"trend"),
                     .trendDirection = text(row, u"trendDirection"),
                     .progressRatio = ratio(row, u"progressRatio")});
    }
    return rows;
}

QList<ReportSellerPerformance> salesBySeller(const QJsonObject &data)
{
    QList<ReportSellerPerformance> rows;
    for (const QJsonValue &element : listOf(data, u"salesBySeller")) {
        // Stricter than revenueByShop(): an element of another kind throws instead of adding an
        // empty row.
        const QJsonObject row = requiredObject(element, u"salesBySeller");
        // The role is the one text with a default of its own, "Seller"; the other texts stay empty
        // when missing.
        rows.append({.id = text(row, u"id"),
                     .name = text(row, u"name"),
                     .role = Json::text(row.value(u"role"), QStringLiteral("Seller")),
                     .initials = text(row, u"initials"),
                     .revenue = text(row, u"revenue"),
                     .orders = count(row, u"orders"),
                     .trend = text(row, u"trend"),
                     .trendDirection = text(row, u"trendDirection"),
                     .progressRatio = ratio(row, u"progressRatio")});
    }
    return rows;
}

} // namespace ShopReportsModelDetail

namespace ShopReportsModel {

ShopReports fromJson(const QJsonObject &data)
{
    namespace d = ShopReportsModelDetail;
    // The two helpers for strict lists take all of data, because listOf() looks the key up itself;
    // the others get just their own member. A missing member arrives there as an undefined value.
    return {.shops = d::shops(data.value(u"shops")),
            .summaryCards = d::summaryCards(data.value(u"summaryCards")),
            .salesTrend = d::salesTrend(data.value(u"salesTrend")),
            .revenueByShop = d::revenueByShop(data),
            .deliveryOrders = d::deliveryOrders(data.value(u"deliveryOrders")),
            .salesBySeller = d::salesBySeller(data)};
}

} // namespace ShopReportsModel
