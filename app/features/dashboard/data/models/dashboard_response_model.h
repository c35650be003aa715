#pragma once

#include "core/shop_figures/dashboard_stats.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

// Tolerant readers of loosely typed statistics values. An absent or null value is "none".
// Numbers: any JSON number, or text that parses as one once trimmed; anything else is 0.
double parseDashboardDouble(const QJsonValue &value);
// A whole number: integers as they are, other numbers cut toward zero, text that is a whole
// number once trimmed ("12.5" is not); none for anything else or outside the int range.
std::optional<int> parseDashboardInt(const QJsonValue &value);
int parseDashboardIntOrZero(const QJsonValue &value);
// true/false as they are; a number unless 0; the text "true" or "1" (trimmed, any case).
bool parseDashboardBool(const QJsonValue &value);

// The compact rupee label of an amount: "₹1.23Cr", "₹2.5L", "₹1.5K", "₹999"; whole rupees
// beyond 64 bits show as the nearest 64-bit end.
QString formatDashboardRevenueLabel(double amount);

// The models below read the statistics answer. A member that must hold an object, a list of
// objects or text and holds another kind of value throws JsonTypeError; absent or null members
// read as empty.

struct ChartSeriesPointModel
{
    QString label;
    double value = 0;

    static ChartSeriesPointModel fromJson(const QJsonObject &json);
    ChartSeriesPoint toEntity() const;
};

struct CategorySaleModel
{
    std::optional<int> shopId;
    QString shopName;
    QString name;
    double percentage = 0;
    double revenue = 0;
    // The service's label as sent (even empty); else the compact label of a positive revenue.
    QString revenueLabel;

    static CategorySaleModel fromJson(const QJsonObject &json);
    CategorySale toEntity() const;
};

// Accepts values of any kind for its id and name (a number becomes its decimal text).
struct DashboardShopOptionModel
{
    QString id;   // "id", else "shopId"
    QString name; // "name", else "shopName"

    static DashboardShopOptionModel fromJson(const QJsonObject &json);
    DashboardShopOption toEntity() const;
};

struct LowStockItemModel
{
    std::optional<int> shopId;
    QString shopName;
    QString name;
    int currentQty = 0;
    int reorderLevel = 0;
    bool isCritical = false; // "critical", else "isCritical"

    static LowStockItemModel fromJson(const QJsonObject &json);
    LowStockItem toEntity() const;
};

struct ProductStatModel
{
    std::optional<int> shopId;
    QString shopName;
    QString name;
    QString category;
    int unitsSold = 0;
    double revenue = 0;
    bool hasAlert = false; // "alert", else "hasAlert"

    static ProductStatModel fromJson(const QJsonObject &json);
    ProductStat toEntity() const;
};

struct AnalyticsChartsModel
{
    QList<ChartSeriesPointModel> hourlySales;
    QList<ChartSeriesPointModel> weeklySales;
    QList<ChartSeriesPointModel> monthlySales;

    static AnalyticsChartsModel fromJson(const QJsonObject &json);
    AnalyticsCharts toEntity() const;
};

// The statistics object of GET "/dashboard/<shop>" once the envelope is unwrapped.
struct DashboardResponseModel
{
    struct SalesPeriodModel
    {
        double amount = 0;
        double change = 0;

        static SalesPeriodModel fromJson(const QJsonObject &json);
    };

    SalesPeriodModel today;
    SalesPeriodModel weekly;
    SalesPeriodModel monthly;
    SalesPeriodModel lifetime;
    int orderTotal = 0;
    QString peakHours;
    double peakSales = 0;
    int customerTotal = 0;
    double customerGrowth = 0;
    QList<ProductStatModel> topSelling;
    QList<ProductStatModel> leastSelling;
    QList<LowStockItemModel> lowStock;
    QList<DashboardShopOptionModel> stores;
    QList<CategorySaleModel> salesByCategory;
    AnalyticsChartsModel charts;

    static DashboardResponseModel fromJson(const QJsonObject &json);
    DashboardStats toEntity() const;
};
