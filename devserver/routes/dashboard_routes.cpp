/*
 * Answers two GET routes with the figures of one shop, worked out afresh from the store's records
 * on each request. Both handlers go through refusal first, which gives either the error to send or
 * the list of shops the caller may see. shopFigures then ranks the products by revenue once and
 * takes the category shares and the top and least selling rows from that one ranking, so they
 * agree with each other. The full dashboard adds period sums, charts and the order peak, all read
 * from a single OrderTotals and a single `now`, and the customer growth.
 */
#include "auth/request_auth.h"
#include "catalogue/catalogue_stock.h"
#include "core/utils/checked_number.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "orders/order_ledger.h"
#include "orders/order_sales.h"
#include "routes/routes.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <vector>

// Statistics of a shop, derived from its orders, products, categories and customers: sales of
// a product are the lines of the shop's orders that were not cancelled.
namespace DashboardRoutesDetail {

using OrderSales::roundedRupees;
using OrderTotals = OrderSales::Totals;

// Used in two roles: as a running sum per product id, with `product` left empty, and as the
// finished row of a product. The zero defaults matter, because the hash lookups in productSales
// create entries from them.
struct DemoProductSale
{
    QJsonObject product;
    int unitsSold = 0;
    double revenue = 0;
};

// Scans the whole collection and keeps its order. Ids are compared in the text form idText gives
// them, and a shop without records yields an empty array.
QJsonArray recordsOfShop(const DemoStore &store, const QString &collection, const QString &shopId)
{
    QJsonArray rows;
    for (const QJsonValue &row : store.list(collection)) {
        if (DemoStore::idText(row.toObject().value(QStringLiteral("shopId"))) == shopId)
            rows.append(row);
    }
    return rows;
}

// Units (each line rounded up) and revenue of every product of the shop, best revenue first.
std::vector<DemoProductSale> productSales(const QJsonArray &products, const QJsonArray &orders)
{
    // Sums per product id, gathered from the order lines. A line whose product is not in
    // `products` lands here too but is not read out below, so it adds nothing to the figures.
    QHash<QString, DemoProductSale> sold;
    for (const QJsonValue &value : orders) {
        const QJsonObject order = value.toObject();
        if (!OrderSales::counts(order))
            continue;
        for (const QJsonValue &line : order.value(QStringLiteral("product")).toArray()) {
            const QJsonObject row = line.toObject();
            // operator[] creates a zeroed entry on the first line of a product, so later lines of
            // the same product add to it.
            DemoProductSale &sale = sold[DemoStore::idText(row.value(QStringLiteral("id")))];
            const double quantity = row.value(QStringLiteral("quantity")).toDouble();
            // Rounding up happens per line, before adding: lines of 0.5 and 1.2 count as 1 + 2 = 3
            // units, not as 1.7 rounded up to 2.
            sale.unitsSold = CheckedNumber::sum(sale.unitsSold,
                                                CheckedNumber::clamped<int>(std::ceil(quantity)));
            // Summed unrounded; roundedRupees is applied once per product when its row is made, so
            // rounding errors don't pile up line by line.
            sale.revenue += row.value(QStringLiteral("lineTotal")).toDouble();
        }
    }
    std::vector<DemoProductSale> sales;
    for (const QJsonValue &value : products) {
        const QJsonObject product = value.toObject();
        // value() gives a zeroed entry for a product that was not sold, which keeps unsold
        // products in the list and lets them show up as least selling.
        const DemoProductSale sale =
            sold.value(DemoStore::idText(product.value(QStringLiteral("id"))));
        sales.push_back({product, sale.unitsSold, roundedRupees(sale.revenue)});
    }
    // Stable, so products with equal revenue, such as several at 0, keep the order of `products`
    // and the rows don't jump about between requests.
    std::stable_sort(sales.begin(), sales.end(),
                     [](const DemoProductSale &left, const DemoProductSale &right) {
                         return left.revenue > right.revenue;
                     });
    return sales;
}

// The alert is raised at the threshold itself, not just below it: stock 5 with threshold 5 gives
// true. The rule is written out here, while lowStockRows asks CatalogueStock::isLowStock, so a
// change of rule concerns both places.
QJsonObject productRow(const DemoProductSale &sale, const QString &categoryName)
{
    const QJsonObject &product = sale.product;
    const double stock = product.value(QStringLiteral("currentStock")).toDouble();
    const double threshold = product.value(QStringLiteral("lowStockThreshold")).toDouble();
    return {{QStringLiteral("name"), product.value(QStringLiteral("name")).toString()},
            {QStringLiteral("category"), categoryName},
            {QStringLiteral("unitsSold"), sale.unitsSold},
            {QStringLiteral("revenue"), sale.revenue},
            {QStringLiteral("alert"), stock <= threshold}};
}

// Expects `sales` sorted by falling revenue, as productSales returns it. The least selling rows
// are read from the back, weakest first: with 7 products they are indexes 6, 5, 4, 3, 2. With five
// products or fewer, both lists hold the same products in opposite order.
QJsonArray productRows(const std::vector<DemoProductSale> &sales,
                       const QHash<QString, QString> &categoryNames, bool topFirst)
{
    constexpr std::size_t rowCount = 5;
    QJsonArray rows;
    // Also keeps the unsigned index below from wrapping: i stays under sales.size(), and with no
    // sales the loop doesn't run.
    const std::size_t count = std::min(rowCount, sales.size());
    for (std::size_t i = 0; i < count; ++i) {
        const DemoProductSale &sale = topFirst ? sales[i] : sales[sales.size() - 1 - i];
        // A category id without a name gives an empty text here, whereas categoryRows calls it
        // "Other".
        rows.append(productRow(sale, categoryNames.value(DemoStore::idText(
                                         sale.product.value(QStringLiteral("categoryId"))))));
    }
    return rows;
}

QJsonArray lowStockRows(const QJsonArray &products)
{
    QJsonArray rows;
    for (const QJsonValue &value : products) {
        const QJsonObject product = value.toObject();
        if (!CatalogueStock::isLowStock(product))
            continue;
        const double stock = product.value(QStringLiteral("currentStock")).toDouble();
        const double threshold = product.value(QStringLiteral("lowStockThreshold")).toDouble();
        // Stock is rounded down and the threshold up, so the whole numbers never look better than
        // the real ones: 2.5 and 4.2 are shown as 2 and 5. `critical` uses the unrounded values
        // and starts at half the threshold, so 2.5 against 5 is critical.
        rows.append(QJsonObject{
            {QStringLiteral("name"), product.value(QStringLiteral("name")).toString()},
            {QStringLiteral("currentQty"), CheckedNumber::clamped<int>(std::floor(stock))},
            {QStringLiteral("reorderLevel"), CheckedNumber::clamped<int>(std::ceil(threshold))},
            {QStringLiteral("critical"), stock <= threshold / 2}});
    }
    return rows;
}

// `total` is the sum of the revenue in `sales`, passed in by shopFigures; it is the base of the
// percentages.
QJsonArray categoryRows(const std::vector<DemoProductSale> &sales,
                        const QHash<QString, QString> &categoryNames, double total)
{
    QHash<QString, double> revenueByCategory;
    QStringList order;
    for (const DemoProductSale &sale : sales) {
        const QString id = DemoStore::idText(sale.product.value(QStringLiteral("categoryId")));
        // The ids are listed separately because a QHash has no dependable order. The test has to
        // come before the += below, which inserts the id.
        if (!revenueByCategory.contains(id))
            order.append(id);
        revenueByCategory[id] += sale.revenue;
    }
    // Ties keep the order of first appearance, which follows the product ranking.
    std::stable_sort(order.begin(), order.end(), [&](const QString &left, const QString &right) {
        return revenueByCategory.value(left) > revenueByCategory.value(right);
    });
    QJsonArray rows;
    for (const QString &id : order) {
        const double revenue = roundedRupees(revenueByCategory.value(id));
        // The share is rounded to one decimal: 250 of 750 gives 333.33, rounded to 333, then 33.3.
        // Without revenue it is 0 instead of a division by zero. Each unnamed category id keeps a
        // row of its own, so "Other" can appear more than once.
        rows.append(
            QJsonObject{{QStringLiteral("name"), categoryNames.value(id, QStringLiteral("Other"))},
                        {QStringLiteral("revenue"), revenue},
                        {QStringLiteral("percentage"),
                         total > 0 ? std::round(revenue / total * 1000) / 10 : 0.0}});
    }
    return rows;
}

// The sales of the `days` days up to now, and their change against the days before, in percent
// (0 without sales before).
QJsonObject period(const OrderTotals &totals, const QDateTime &now, int days)
{
    // Today counts as one of the days, hence 1 - days: for 7 days on the 15th the period starts on
    // the 9th, and for 1 day it starts today.
    const QDateTime start = OrderSales::dayStart(now.date().addDays(1 - days));
    // The upper bound lies a second after `now`, so an order stamped at this very moment is still
    // below it.
    const double amount = totals.between(start, now.addSecs(1));
    // The same number of whole days directly before `start`: in the example above, from the 2nd up
    // to the 9th.
    const double before = totals.between(start.addDays(-days), start);
    // Sales of 120 after 80 give 50, and 60 after 80 give -25; the result is rounded to one
    // decimal below.
    const double change = before > 0 ? (amount - before) / before * 100 : 0;
    return {{QStringLiteral("amount"), amount},
            {QStringLiteral("change"), std::round(change * 10) / 10}};
}

QJsonObject point(const QString &label, double value)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), roundedRupees(value)}};
}

// Today's sales in two-hour steps from 9 AM to 9 PM (earlier and later sales in the first and
// last step), the last seven days by weekday, and the last four weeks.
QJsonObject charts(const OrderTotals &totals, const QDateTime &now)
{
    const QDateTime today = OrderSales::dayStart(now.date());
    QJsonArray hourly;
    for (int hour = 9; hour <= 21; hour += 2) {
        // Each step reaches from an hour before its label to an hour after it, so 11 covers 10:00
        // to 12:00. The first step is widened back to midnight and the last on to the next
        // midnight. One step's end is the next one's start, which leaves no gap.
        const QDateTime from = hour == 9 ? today : today.addSecs(3600 * (hour - 1));
        const QDateTime to = hour == 21 ? today.addDays(1) : today.addSecs(3600 * (hour + 1));
        hourly.append(point(OrderSales::hourLabel(hour), totals.between(from, to)));
    }
    QJsonArray weekly;
    // Counts down so that the oldest day comes first and today last.
    for (int day = 6; day >= 0; --day) {
        const QDate date = now.date().addDays(-day);
        // The C locale keeps the weekday names English whatever the machine's settings are.
        weekly.append(point(
            QLocale::c().dayName(date.dayOfWeek(), QLocale::ShortFormat),
            totals.between(OrderSales::dayStart(date), OrderSales::dayStart(date.addDays(1)))));
    }
    QJsonArray monthly;
    for (int week = 1; week <= 4; ++week) {
        // Weeks are blocks of seven days counted back from today, not calendar weeks: week 1
        // starts 27 days ago, and week 4 starts 6 days ago and ends with today.
        const QDateTime from = today.addDays(1 - 7 * (5 - week));
        monthly.append(
            point(QStringLiteral("Week %1").arg(week), totals.between(from, from.addDays(7))));
    }
    return {{QStringLiteral("hourlySales"), hourly},
            {QStringLiteral("weeklySales"), weekly},
            {QStringLiteral("monthlySales"), monthly}};
}

// The figures both routes need. The category-stats route sends all of them except `lowStock`.
struct ShopFigures
{
    QJsonArray salesByCategory;
    QJsonArray topSelling;
    QJsonArray leastSelling;
    QJsonArray lowStock;
};

// Order matters: the names and the ranked sales must be ready before the rows are built from them.
ShopFigures shopFigures(const DemoStore &store, const QString &shopId)
{
    QHash<QString, QString> categoryNames;
    for (const QJsonValue &category : recordsOfShop(store, QStringLiteral("categories"), shopId))
        categoryNames.insert(DemoStore::idText(category.toObject().value(QStringLiteral("id"))),
                             category.toObject().value(QStringLiteral("name")).toString());
    ShopFigures figures;
    const QJsonArray products = recordsOfShop(store, QStringLiteral("products"), shopId);
    const std::vector<DemoProductSale> sales =
        productSales(products, OrderLedger::ordersOfShop(store, shopId));
    // Adds the rounded product revenues, the same values categoryRows groups, so the shares come
    // to about 100 percent.
    double total = 0;
    for (const DemoProductSale &sale : sales)
        total += sale.revenue;
    figures.salesByCategory = categoryRows(sales, categoryNames, total);
    figures.topSelling = productRows(sales, categoryNames, true);
    figures.leastSelling = productRows(sales, categoryNames, false);
    figures.lowStock = lowStockRows(products);
    return figures;
}

// Customers added in the last 30 days, in percent of those the shop had before.
double customerGrowth(const QJsonArray &customers, const QDateTime &now)
{
    const QDateTime since = now.addDays(-30);
    int added = 0;
    for (const QJsonValue &value : customers) {
        // A missing or unreadable date gives an invalid QDateTime; such a customer is counted
        // among those the shop had before.
        const QDateTime created = QDateTime::fromString(
            value.toObject().value(QStringLiteral("createdAt")).toString(), Qt::ISODateWithMs);
        added += created.isValid() && created >= since ? 1 : 0;
    }
    const qsizetype before = customers.size() - added;
    // With 12 customers, 2 of them new, this is 2 * 1000 / 10 = 200, then 20.0 percent. If all
    // customers are new there is no base to compare with, and the result is 0.
    return before > 0 ? std::round(added * 1000.0 / before) / 10 : 0;
}

QJsonObject dashboardStats(const DemoStore &store, const QString &shopId, const QJsonArray &stores)
{
    const ShopFigures figures = shopFigures(store, shopId);
    const OrderTotals totals(OrderLedger::ordersOfShop(store, shopId));
    // Taken once and handed on, so that all figures of one answer refer to the same day even
    // around midnight.
    const QDateTime now = OrderSales::shopNow();
    int ordersToday = 0;
    // Called for the count it writes to `ordersToday`; the returned amount is not needed here.
    totals.between(OrderSales::dayStart(now.date()), now.addSecs(1), &ordersToday);
    const QJsonArray customers = recordsOfShop(store, QStringLiteral("customers"), shopId);
    // The lifetime amount starts at the Unix epoch and has no earlier period to compare with, so
    // its change is fixed at 0.
    const QJsonObject sales{
        {QStringLiteral("today"), period(totals, now, 1)},
        {QStringLiteral("weekly"), period(totals, now, 7)},
        {QStringLiteral("monthly"), period(totals, now, 30)},
        {QStringLiteral("lifetime"),
         QJsonObject{{QStringLiteral("amount"),
                      totals.between(QDateTime::fromSecsSinceEpoch(0), now.addSecs(1))},
                     {QStringLiteral("change"), 0}}}};
    return {
        {QStringLiteral("sales"), sales},
        {QStringLiteral("orders"),
         QJsonObject{
             {QStringLiteral("total"), ordersToday},
             {QStringLiteral("peak"), totals.peak(OrderSales::dayStart(now.date()),
                                                  OrderSales::dayStart(now.date().addDays(1)))}}},
        {QStringLiteral("customers"),
         QJsonObject{{QStringLiteral("total"), customers.size()},
                     {QStringLiteral("growth"), customerGrowth(customers, now)}}},
        {QStringLiteral("products"),
         QJsonObject{{QStringLiteral("topSelling"), figures.topSelling},
                     {QStringLiteral("leastSelling"), figures.leastSelling}}},
        {QStringLiteral("inventory"), QJsonObject{{QStringLiteral("lowStock"), figures.lowStock}}},
        {QStringLiteral("stores"), stores},
        {QStringLiteral("analytics"),
         QJsonObject{{QStringLiteral("salesByCategory"), figures.salesByCategory},
                     {QStringLiteral("charts"), charts(totals, now)}}}};
}

// The shops the user may see statistics of, as {id, name} rows.
QJsonArray visibleShops(const DemoStore &store, const QJsonObject &user)
{
    QJsonArray rows;
    for (const QJsonValue &value : RequestAuth::shopsOf(store, user)) {
        const QJsonObject shop = value.toObject();
        // The id is put in as text because refusal reads it back with toString(), which gives an
        // empty string for a JSON number.
        rows.append(
            QJsonObject{{QStringLiteral("id"), DemoStore::idText(shop.value(QStringLiteral("id")))},
                        {QStringLiteral("name"), shop.value(QStringLiteral("name"))}});
    }
    return rows;
}

// Checks the caller and the shop; on success fills `stores` and answers nothing.
std::optional<DevResponse> refusal(const DevRequest &request, const DemoStore &store,
                                   QJsonArray *stores)
{
    // The caller is checked before the shop is looked up, so a request that fails here doesn't
    // reveal whether the shop exists.
    const auto auth = RequestAuth::check(request, store);
    if (!auth)
        return auth.failure();
    const QString shopId = request.arg(QStringLiteral("shopId"));
    if (!store.get(QStringLiteral("shops"), shopId))
        return Envelope::error(404, QStringLiteral("Shop not found"));
    *stores = visibleShops(store, auth.user());
    // `stores` is already filled at this point, even if no row matches; both callers drop it when
    // they get a refusal.
    for (const QJsonValue &row : *stores) {
        if (row.toObject().value(QStringLiteral("id")).toString() == shopId)
            return std::nullopt;
    }
    return Envelope::error(403, QStringLiteral("No access to this shop"));
}

} // namespace DashboardRoutesDetail

// GET /dashboard/<shopId> (the shop's statistics) and /dashboard/<shopId>/category-stats
// (sales by category, top and least selling products) for a user who works in that shop.
void registerDashboardRoutes(DevServer &server, DemoStore &store)
{
    namespace d = DashboardRoutesDetail;
    // The handler keeps a reference to the store, so the store must outlive the server's routes.
    server.addRoute(HttpMethod::Get, QStringLiteral("/dashboard/<shopId>"),
                    [&store](const DevRequest &request) {
                        QJsonArray stores;
                        if (auto refused = d::refusal(request, store, &stores))
                            return *refused;
                        return Envelope::ok(d::dashboardStats(
                            store, request.arg(QStringLiteral("shopId")), stores));
                    });
    server.addRoute(HttpMethod::Get, QStringLiteral("/dashboard/<shopId>/category-stats"),
                    [&store](const DevRequest &request) {
                        QJsonArray stores;
                        if (auto refused = d::refusal(request, store, &stores))
                            return *refused;
                        // Needs the shop figures alone, so the period sums, charts and customers
                        // are not worked out for this route.
                        const d::ShopFigures figures =
                            d::shopFigures(store, request.arg(QStringLiteral("shopId")));
                        return Envelope::ok(QJsonObject{
                            {QStringLiteral("salesByCategory"), figures.salesByCategory},
                            {QStringLiteral("topSelling"), figures.topSelling},
                            {QStringLiteral("leastSelling"), figures.leastSelling}});
                    });
}
