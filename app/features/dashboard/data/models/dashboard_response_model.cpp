/*
 * Reads the dashboard's JSON answer into models and converts these into the entities the rest of
 * the app uses. DashboardResponseModel::fromJson splits the answer into sections and passes their
 * rows to the smaller models, and toEntity follows the same tree afterwards. An absent section or
 * field becomes an empty text, a zero, an empty list or no value, so the parts that are present
 * can still be shown.
 */
#include "features/dashboard/data/models/dashboard_response_model.h"

#include "core/utils/checked_number.h"
#include "core/utils/json_reader.h"

#include <QJsonArray>
#include <cmath>

namespace DashboardModelDetail {

// An absent object becomes an empty one, so reads can be nested without a test at each level: with
// no "sales", looking up "today" in it gives another empty object and its amounts end as 0.
QJsonObject objectMember(const QJsonObject &json, QStringView key)
{
    return Json::strictObject(json, key).value_or(QJsonObject());
}

QString textMember(const QJsonObject &json, QStringView key)
{
    return Json::strictText(json, key).value_or(QString());
}

// Works for any model with a static fromJson that takes an object, and keeps the rows in the order
// sent.
template <typename Model> QList<Model> listMember(const QJsonObject &json, QStringView key)
{
    QList<Model> rows;
    for (const QJsonObject &row : Json::strictObjectList(json, key))
        rows.append(Model::fromJson(row));
    return rows;
}

template <typename Model> auto toEntities(const QList<Model> &models)
{
    // The element type is taken from the model's toEntity inside decltype, which is not evaluated,
    // so first() is never called on an empty list.
    QList<decltype(models.first().toEntity())> entities;
    entities.reserve(models.size());
    for (const Model &model : models)
        entities.append(model.toEntity());
    return entities;
}

// "12.30" -> "12.3", "12.00" -> "12", "10.25" -> "10.25".
QString twoDecimalsTrimmed(double value)
{
    // Printing with exactly two decimals means the zeros cut below come after the point: "100.00"
    // loses three characters and becomes "100", never "1".
    QString figure = QString::number(value, 'f', 2);
    if (figure.endsWith(QLatin1String("00")))
        figure.chop(3);
    else if (figure.endsWith(QLatin1Char('0')))
        figure.chop(1);
    return figure;
}

} // namespace DashboardModelDetail

double parseDashboardDouble(const QJsonValue &value)
{
    if (value.isBool())
        return 0;
    return Json::real(value).value_or(0.0);
}

// Gives no value where a number is missing or unreadable, so a caller can tell that apart from a
// real 0. The shopId fields rely on this; counts use parseDashboardIntOrZero instead.
std::optional<int> parseDashboardInt(const QJsonValue &value)
{
    if (!value.isDouble() && !value.isString())
        return std::nullopt;
    const std::optional<qint64> whole = Json::truncatedInteger(value);
    // The number is read as 64 bits wide and then narrowed through a check, as a plain cast to int
    // could turn a large value into a different one.
    return whole ? CheckedNumber::narrowed<int>(*whole) : std::nullopt;
}

int parseDashboardIntOrZero(const QJsonValue &value)
{
    return parseDashboardInt(value).value_or(0);
}

// Accepts a flag as a boolean, a number or a text. Any number but 0 is true, while of texts just
// "true" and "1" count, whatever their case and outer spaces: " TRUE " is true, "yes" and "2" are
// false. Null and absent values are false.
bool parseDashboardBool(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    if (value.isString()) {
        const QString text = value.toString().trimmed().toLower();
        return text == QLatin1String("true") || text == QLatin1String("1");
    }
    return false;
}

// Shortens an amount to crore, lakh or thousand, testing the largest unit first because a larger
// amount passes the smaller tests too. 12,500,000 gives "₹1.25Cr" and 150,000 gives "₹1.5L".
QString formatDashboardRevenueLabel(double amount)
{
    using DashboardModelDetail::twoDecimalsTrimmed;
    const QString rupee = QStringLiteral("₹");
    // Infinity would pass the crore test and NaN would fail every test and reach the integer
    // conversion, so both are answered before any of that.
    if (!std::isfinite(amount))
        return rupee + QLatin1Char('0');
    if (amount >= 10'000'000)
        return rupee + twoDecimalsTrimmed(amount / 10'000'000) + QStringLiteral("Cr");
    if (amount >= 100'000)
        return rupee + twoDecimalsTrimmed(amount / 100'000) + QLatin1Char('L');
    if (amount >= 1'000) {
        const double thousands = amount / 1'000;
        // One decimal is kept below ten thousand and none from there on: 2,500 gives "2.5K" and
        // 45,600 gives "46K".
        QString figure = QString::number(thousands, 'f', thousands < 10 ? 1 : 0);
        // Drops an empty decimal, also one that comes from rounding: 3,000 prints as "3.0" and
        // becomes "3K", 9,960 prints as "10.0" and becomes "10K".
        if (figure.endsWith(QLatin1String(".0")))
            figure.chop(2);
        return rupee + figure + QLatin1Char('K');
    }
    // Amounts under a thousand are shown without decimals. The conversion goes through clamped
    // because a plain cast of a double outside the integer's range is undefined.
    return rupee + QString::number(CheckedNumber::clamped<qint64>(amount));
}

ChartSeriesPointModel ChartSeriesPointModel::fromJson(const QJsonObject &json)
{
    return {.label = DashboardModelDetail::textMember(json, u"label"),
            .value = parseDashboardDouble(json.value(QLatin1String("value")))};
}

ChartSeriesPoint ChartSeriesPointModel::toEntity() const
{
    return {.label = label, .value = value};
}

// The shop fields say which shop the category's figures belong to; shopId stays without a value
// when none is sent.
CategorySaleModel CategorySaleModel::fromJson(const QJsonObject &json)
{
    using namespace DashboardModelDetail;
    CategorySaleModel model{
        .shopId = parseDashboardInt(json.value(QLatin1String("shopId"))),
        .shopName = textMember(json, u"shopName"),
        .name = textMember(json, u"name"),
        .percentage = parseDashboardDouble(json.value(QLatin1String("percentage"))),
        .revenue = parseDashboardDouble(json.value(QLatin1String("revenue"))),
        .revenueLabel = {},
    };
    // A label sent by the service wins over one made here. Without it, a revenue of 250,000 is
    // labelled "₹2.5L", and a revenue of 0 or less leaves the label empty.
    if (const std::optional<QString> sent = Json::strictText(json, u"revenueLabel"))
        model.revenueLabel = *sent;
    else if (model.revenue > 0)
        model.revenueLabel = formatDashboardRevenueLabel(model.revenue);
    return model;
}

CategorySale CategorySaleModel::toEntity() const
{
    return {.shopId = shopId,
            .shopName = shopName,
            .name = name,
            .percentage = percentage,
            .revenue = revenue,
            .revenueLabel = revenueLabel};
}

// Each field is looked up under two names, the short one listed first. The id is kept as text
// here, while the other rows hold their shopId as an optional number.
DashboardShopOptionModel DashboardShopOptionModel::fromJson(const QJsonObject &json)
{
    return {.id = Json::text(Json::firstPresent(json, {u"id", u"shopId"})),
            .name = Json::text(Json::firstPresent(json, {u"name", u"shopName"}))};
}

DashboardShopOption DashboardShopOptionModel::toEntity() const
{
    return {.id = id, .name = name};
}

LowStockItemModel LowStockItemModel::fromJson(const QJsonObject &json)
{
    using namespace DashboardModelDetail;
    return {.shopId = parseDashboardInt(json.value(QLatin1String("shopId"))),
            .shopName = textMember(json, u"shopName"),
            .name = textMember(json, u"name"),
            .currentQty = parseDashboardIntOrZero(json.value(QLatin1String("currentQty"))),
            .reorderLevel = parseDashboardIntOrZero(json.value(QLatin1String("reorderLevel"))),
            .isCritical =
                parseDashboardBool(Json::firstPresent(json, {u"critical", u"isCritical"}))};
}

LowStockItem LowStockItemModel::toEntity() const
{
    return {.shopId = shopId,
            .shopName = shopName,
            .name = name,
            .currentQty = currentQty,
            .reorderLevel = reorderLevel,
            .isCritical = isCritical};
}

// Serves both the best and the least selling lists, which share one row format. A missing count or
// revenue reads as 0, and a missing alert as false.
ProductStatModel ProductStatModel::fromJson(const QJsonObject &json)
{
    using namespace DashboardModelDetail;
    return {.shopId = parseDashboardInt(json.value(QLatin1String("shopId"))),
            .shopName = textMember(json, u"shopName"),
            .name = textMember(json, u"name"),
            .category = textMember(json, u"category"),
            .unitsSold = parseDashboardIntOrZero(json.value(QLatin1String("unitsSold"))),
            .revenue = parseDashboardDouble(json.value(QLatin1String("revenue"))),
            .hasAlert = parseDashboardBool(Json::firstPresent(json, {u"alert", u"hasAlert"}))};
}

ProductStat ProductStatModel::toEntity() const
{
    return {.shopId = shopId,
            .shopName = shopName,
            .name = name,
            .category = category,
            .unitsSold = unitsSold,
            .revenue = revenue,
            .hasAlert = hasAlert};
}

// The three series are read independently, so one that is absent comes out empty without affecting
// the others.
AnalyticsChartsModel AnalyticsChartsModel::fromJson(const QJsonObject &json)
{
    using DashboardModelDetail::listMember;
    return {.hourlySales = listMember<ChartSeriesPointModel>(json, u"hourlySales"),
            .weeklySales = listMember<ChartSeriesPointModel>(json, u"weeklySales"),
            .monthlySales = listMember<ChartSeriesPointModel>(json, u"monthlySales")};
}

AnalyticsCharts AnalyticsChartsModel::toEntity() const
{
    using DashboardModelDetail::toEntities;
    return {.hourlySales = toEntities(hourlySales),
            .weeklySales = toEntities(weeklySales),
            .monthlySales = toEntities(monthlySales)};
}

DashboardResponseModel::SalesPeriodModel
DashboardResponseModel::SalesPeriodModel::fromJson(const QJsonObject &json)
{
    return {.amount = parseDashboardDouble(json.value(QLatin1String("amount"))),
            .change = parseDashboardDouble(json.value(QLatin1String("change")))};
}

// Works in two steps: the sections are taken out first, then each field is read from its section.
// Since an absent section is an empty object, every field below gets a defined value.
DashboardResponseModel DashboardResponseModel::fromJson(const QJsonObject &json)
{
    using namespace DashboardModelDetail;
    const QJsonObject sales = objectMember(json, u"sales");
    const QJsonObject orders = objectMember(json, u"orders");
    // The peak is nested inside the orders, so it has to be read after them.
    const QJsonObject peak = objectMember(orders, u"peak");
    const QJsonObject customers = objectMember(json, u"customers");
    const QJsonObject products = objectMember(json, u"products");
    const QJsonObject inventory = objectMember(json, u"inventory");
    const QJsonObject analytics = objectMember(json, u"analytics");

    DashboardResponseModel model;
    model.today = SalesPeriodModel::fromJson(objectMember(sales, u"today"));
    model.weekly = SalesPeriodModel::fromJson(objectMember(sales, u"weekly"));
    model.monthly = SalesPeriodModel::fromJson(objectMember(sales, u"monthly"));
    model.lifetime = SalesPeriodModel::fromJson(objectMember(sales, u"lifetime"));
    model.orderTotal = parseDashboardIntOrZero(orders.value(QLatin1String("total")));
    model.peakHours = textMember(peak, u"hours");
    model.peakSales = parseDashboardDouble(peak.value(QLatin1String("sales")));
    model.customerTotal = parseDashboardIntOrZero(customers.value(QLatin1String("total")));
    model.customerGrowth = parseDashboardDouble(customers.value(QLatin1String("growth")));
    model.topSelling = listMember<ProductStatModel>(products, u"topSelling");
    model.leastSelling = listMember<ProductStatModel>(products, u"leastSelling");
    model.lowStock = listMember<LowStockItemModel>(inventory, u"lowStock");
    // The stores are a list at the top level of the answer, not inside a section like the other
    // lists.
    model.stores = listMember<DashboardShopOptionModel>(json, u"stores");
    model.salesByCategory = listMember<CategorySaleModel>(analytics, u"salesByCategory");
    // The charts sit one level deeper than salesByCategory, in an object of their own within the
    // analytics.
    model.charts = AnalyticsChartsModel::fromJson(objectMember(analytics, u"charts"));
    return model;
}

// Regroups the flat model into the nested entity: the four sales periods become pairs of fields in
// one revenue block, and the three product lists become the summary cards. The named initialisers
// must stand in the order the entity's fields are declared, or C++ rejects them.
DashboardStats DashboardResponseModel::toEntity() const
{
    using DashboardModelDetail::toEntities;
    return {.revenue = {.todayAmount = today.amount,
                        .todayChange = today.change,
                        .weeklyAmount = weekly.amount,
                        .weeklyChange = weekly.change,
                        .monthlyAmount = monthly.amount,
                        .monthlyChange = monthly.change,
                        .lifetimeAmount = lifetime.amount,
                        .lifetimeChange = lifetime.change},
            .orders = {.total = orderTotal, .peakHours = peakHours, .peakSales = peakSales},
            .customers = {.total = customerTotal, .growth = customerGrowth},
            .summaryCards = {.topSelling = toEntities(topSelling),
                             .leastSelling = toEntities(leastSelling),
                             .lowStock = toEntities(lowStock)},
            .stores = toEntities(stores),
            .salesByCategory = toEntities(salesByCategory),
            .charts = charts.toEntity()};
}
