#include "auth/request_auth.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "routes/routes.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <vector>

// Demo statistics of a shop. Stock, customers, categories and products come from the store;
// the store keeps no orders, so sales per product are a fixed figure derived from its id and
// every period total is derived from them. The same shop always gets the same figures.
namespace DashboardRoutesDetail {

double roundedRupees(double amount)
{
    return std::round(amount * 100) / 100;
}

struct DemoProductSale
{
    QJsonObject product;
    int unitsSold = 0;
    double revenue = 0;
};

QJsonArray recordsOfShop(const DemoStore &store, const QString &collection, const QString &shopId)
{
    QJsonArray rows;
    for (const QJsonValue &row : store.list(collection)) {
        if (DemoStore::idText(row.toObject().value(QStringLiteral("shopId"))) == shopId)
            rows.append(row);
    }
    return rows;
}

std::vector<DemoProductSale> productSales(const QJsonArray &products)
{
    std::vector<DemoProductSale> sales;
    for (const QJsonValue &value : products) {
        const QJsonObject product = value.toObject();
        const qint64 id = product.value(QStringLiteral("id")).toInteger();
        const int units = (static_cast<int>((id * 37) % 60) + 4) * 5;
        const double price = product.value(QStringLiteral("basePrice")).toDouble();
        sales.push_back({product, units, roundedRupees(units * price)});
    }
    std::stable_sort(sales.begin(), sales.end(),
                     [](const DemoProductSale &left, const DemoProductSale &right) {
                         return left.revenue > right.revenue;
                     });
    return sales;
}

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

QJsonArray productRows(const std::vector<DemoProductSale> &sales,
                       const QHash<QString, QString> &categoryNames, bool topFirst)
{
    constexpr std::size_t rowCount = 5;
    QJsonArray rows;
    const std::size_t count = std::min(rowCount, sales.size());
    for (std::size_t i = 0; i < count; ++i) {
        const DemoProductSale &sale = topFirst ? sales[i] : sales[sales.size() - 1 - i];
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
        if (!product.value(QStringLiteral("manageInventory")).toBool(true))
            continue;
        const double stock = product.value(QStringLiteral("currentStock")).toDouble();
        const double threshold = product.value(QStringLiteral("lowStockThreshold")).toDouble();
        if (stock > threshold)
            continue;
        rows.append(
            QJsonObject{{QStringLiteral("name"), product.value(QStringLiteral("name")).toString()},
                        {QStringLiteral("currentQty"), static_cast<int>(std::floor(stock))},
                        {QStringLiteral("reorderLevel"), static_cast<int>(std::ceil(threshold))},
                        {QStringLiteral("critical"), stock <= threshold / 2}});
    }
    return rows;
}

QJsonArray categoryRows(const std::vector<DemoProductSale> &sales,
                        const QHash<QString, QString> &categoryNames, double total)
{
    QHash<QString, double> revenueByCategory;
    QStringList order;
    for (const DemoProductSale &sale : sales) {
        const QString id = DemoStore::idText(sale.product.value(QStringLiteral("categoryId")));
        if (!revenueByCategory.contains(id))
            order.append(id);
        revenueByCategory[id] += sale.revenue;
    }
    std::stable_sort(order.begin(), order.end(), [&](const QString &left, const QString &right) {
        return revenueByCategory.value(left) > revenueByCategory.value(right);
    });
    QJsonArray rows;
    for (const QString &id : order) {
        const double revenue = roundedRupees(revenueByCategory.value(id));
        rows.append(
            QJsonObject{{QStringLiteral("name"), categoryNames.value(id, QStringLiteral("Other"))},
                        {QStringLiteral("revenue"), revenue},
                        {QStringLiteral("percentage"),
                         total > 0 ? std::round(revenue / total * 1000) / 10 : 0.0}});
    }
    return rows;
}

// A series whose points follow the given weights, scaled to the total.
QJsonArray series(const QStringList &labels, const QList<double> &weights, double total)
{
    double weightSum = 0;
    for (double weight : weights)
        weightSum += weight;
    QJsonArray points;
    for (qsizetype i = 0; i < labels.size(); ++i)
        points.append(QJsonObject{
            {QStringLiteral("label"), labels.at(i)},
            {QStringLiteral("value"), roundedRupees(total * weights.value(i) / weightSum)}});
    return points;
}

QJsonObject period(double amount, double change)
{
    return {{QStringLiteral("amount"), roundedRupees(amount)},
            {QStringLiteral("change"), std::round(change * 10) / 10}};
}

struct ShopFigures
{
    QJsonArray salesByCategory;
    QJsonArray topSelling;
    QJsonArray leastSelling;
    QJsonArray lowStock;
    double monthly = 0;
};

ShopFigures shopFigures(const DemoStore &store, const QString &shopId)
{
    QHash<QString, QString> categoryNames;
    for (const QJsonValue &category : recordsOfShop(store, QStringLiteral("categories"), shopId))
        categoryNames.insert(DemoStore::idText(category.toObject().value(QStringLiteral("id"))),
                             category.toObject().value(QStringLiteral("name")).toString());
    ShopFigures figures;
    const QJsonArray products = recordsOfShop(store, QStringLiteral("products"), shopId);
    const std::vector<DemoProductSale> sales = productSales(products);
    for (const DemoProductSale &sale : sales)
        figures.monthly += sale.revenue;
    figures.salesByCategory = categoryRows(sales, categoryNames, figures.monthly);
    figures.topSelling = productRows(sales, categoryNames, true);
    figures.leastSelling = productRows(sales, categoryNames, false);
    figures.lowStock = lowStockRows(products);
    return figures;
}

QJsonObject dashboardStats(const DemoStore &store, const QString &shopId, const QJsonArray &stores)
{
    const ShopFigures figures = shopFigures(store, shopId);
    const double monthly = figures.monthly;
    const double weekly = monthly * 0.26;
    const double today = monthly / 28;
    const double lifetime = monthly * 14;
    unsigned shopSeed = 0;
    for (const QChar c : shopId)
        shopSeed = shopSeed * 31 + c.unicode();
    const int shopNumber = static_cast<int>(shopSeed % 7);
    const int orders = static_cast<int>(std::round(today / 180)) + 3;
    const int customers = recordsOfShop(store, QStringLiteral("customers"), shopId).size();

    const QJsonObject sales{{QStringLiteral("today"), period(today, 4.5 + shopNumber)},
                            {QStringLiteral("weekly"), period(weekly, 8.2 - shopNumber)},
                            {QStringLiteral("monthly"), period(monthly, 12.4)},
                            {QStringLiteral("lifetime"), period(lifetime, 0)}};
    const QJsonObject charts{
        {QStringLiteral("hourlySales"),
         series({QStringLiteral("9 AM"), QStringLiteral("11 AM"), QStringLiteral("1 PM"),
                 QStringLiteral("3 PM"), QStringLiteral("5 PM"), QStringLiteral("7 PM"),
                 QStringLiteral("9 PM")},
                {3, 5, 4, 3, 6, 9, 4}, today)},
        {QStringLiteral("weeklySales"),
         series({QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
                 QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat"),
                 QStringLiteral("Sun")},
                {12, 10, 11, 13, 15, 21, 18}, weekly)},
        {QStringLiteral("monthlySales"),
         series({QStringLiteral("Week 1"), QStringLiteral("Week 2"), QStringLiteral("Week 3"),
                 QStringLiteral("Week 4")},
                {24, 22, 26, 28}, monthly)}};
    return {
        {QStringLiteral("sales"), sales},
        {QStringLiteral("orders"),
         QJsonObject{{QStringLiteral("total"), orders},
                     {QStringLiteral("peak"),
                      QJsonObject{{QStringLiteral("hours"), QStringLiteral("6 PM - 8 PM")},
                                  {QStringLiteral("sales"), roundedRupees(today * 0.35)}}}}},
        {QStringLiteral("customers"), QJsonObject{{QStringLiteral("total"), customers},
                                                  {QStringLiteral("growth"), 3.5 + shopNumber}}},
        {QStringLiteral("products"),
         QJsonObject{{QStringLiteral("topSelling"), figures.topSelling},
                     {QStringLiteral("leastSelling"), figures.leastSelling}}},
        {QStringLiteral("inventory"), QJsonObject{{QStringLiteral("lowStock"), figures.lowStock}}},
        {QStringLiteral("stores"), stores},
        {QStringLiteral("analytics"),
         QJsonObject{{QStringLiteral("salesByCategory"), figures.salesByCategory},
                     {QStringLiteral("charts"), charts}}}};
}

// The shops the user may see statistics of, as {id, name} rows.
QJsonArray visibleShops(const DemoStore &store, const QJsonObject &user)
{
    QJsonArray rows;
    for (const QJsonValue &value : RequestAuth::shopsOf(store, user)) {
        const QJsonObject shop = value.toObject();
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
    const auto auth = RequestAuth::check(request, store);
    if (!auth)
        return auth.failure();
    const QString shopId = request.arg(QStringLiteral("shopId"));
    if (!store.get(QStringLiteral("shops"), shopId))
        return Envelope::error(404, QStringLiteral("Shop not found"));
    *stores = visibleShops(store, auth.user());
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
                        const d::ShopFigures figures =
                            d::shopFigures(store, request.arg(QStringLiteral("shopId")));
                        return Envelope::ok(QJsonObject{
                            {QStringLiteral("salesByCategory"), figures.salesByCategory},
                            {QStringLiteral("topSelling"), figures.topSelling},
                            {QStringLiteral("leastSelling"), figures.leastSelling}});
                    });
}
