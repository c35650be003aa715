#pragma once

#include <QList>
#include <QString>
#include <optional>

// The statistics of one shop as the dashboard shows them. Amounts are rupees; counts are whole.

struct ChartSeriesPoint
{
    QString label;
    double value = 0;

    bool operator==(const ChartSeriesPoint &) const = default;
};

struct CategorySale
{
    std::optional<int> shopId;
    QString shopName;
    QString name; // the category
    double percentage = 0;
    double revenue = 0;
    QString revenueLabel;

    // The category alone, or "category · shop" for a row that names its shop.
    QString displayName() const;
    bool operator==(const CategorySale &) const = default;
};

struct DashboardShopOption
{
    QString id;
    QString name;

    bool operator==(const DashboardShopOption &) const = default;
};

struct LowStockItem
{
    std::optional<int> shopId;
    QString shopName;
    QString name; // the product
    int currentQty = 0;
    int reorderLevel = 0;
    bool isCritical = false;

    bool operator==(const LowStockItem &) const = default;
};

struct ProductStat
{
    std::optional<int> shopId;
    QString shopName;
    QString name; // the product
    QString category;
    int unitsSold = 0;
    double revenue = 0;
    bool hasAlert = false;

    bool operator==(const ProductStat &) const = default;
};

// The amount and the change figure of today, the week, the month and the lifetime.
struct RevenueMetrics
{
    double todayAmount = 0;
    double todayChange = 0;
    double weeklyAmount = 0;
    double weeklyChange = 0;
    double monthlyAmount = 0;
    double monthlyChange = 0;
    double lifetimeAmount = 0;
    double lifetimeChange = 0;

    bool operator==(const RevenueMetrics &) const = default;
};

struct OrderMetrics
{
    int total = 0;
    QString peakHours; // the busiest hours, worded by the service
    double peakSales = 0;

    bool operator==(const OrderMetrics &) const = default;
};

struct CustomerMetrics
{
    int total = 0;
    double growth = 0;

    bool operator==(const CustomerMetrics &) const = default;
};

struct SummaryCards
{
    QList<ProductStat> topSelling;
    QList<ProductStat> leastSelling;
    QList<LowStockItem> lowStock;

    bool operator==(const SummaryCards &) const = default;
};

// Three sales series in the service's order.
struct AnalyticsCharts
{
    QList<ChartSeriesPoint> hourlySales;
    QList<ChartSeriesPoint> weeklySales;
    QList<ChartSeriesPoint> monthlySales;

    bool operator==(const AnalyticsCharts &) const = default;
};

struct DashboardStats
{
    RevenueMetrics revenue;
    OrderMetrics orders;
    CustomerMetrics customers;
    SummaryCards summaryCards;
    QList<DashboardShopOption> stores;
    QList<CategorySale> salesByCategory;
    AnalyticsCharts charts;

    bool operator==(const DashboardStats &) const = default;
};
