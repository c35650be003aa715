/*
 * Holds the reports as plain value structs nested under ShopReports, the object that the
 * repository answers and the data cubit keeps in its state. The defaulted comparisons go through
 * the nested structs and lists, so two reports are equal only if all their members are. A
 * default-built report has empty texts and lists and zero numbers.
 */
#pragma once

#include <QList>
#include <QString>

// The reports of one shop as the service words them: amounts, trends, labels and time labels
// are display texts carried through unchanged; only counts and ratios are numbers.

struct ReportShopOption
{
    // Compared with the filter's shop id to find the selector's current entry.
    QString id;
    QString name;
    QString location;

    bool operator==(const ReportShopOption &) const = default;
};

struct SummaryCardData
{
    QString value;
    QString label;
    QString subtitle;
    QString trend;
    QString trendDirection; // only "up" counts as rising

    bool operator==(const SummaryCardData &) const = default;
};

struct ReportSummaryCards
{
    SummaryCardData revenue;
    SummaryCardData orders;
    SummaryCardData yearlyRevenue;
    SummaryCardData totalOrders;

    bool operator==(const ReportSummaryCards &) const = default;
};

struct ReportPeak
{
    QString time;
    QString revenue;

    bool operator==(const ReportPeak &) const = default;
};

struct ReportChartPoint
{
    QString timeLabel;
    QString revenue;
    int orders = 0;
    // Compared exactly, so a rounding difference alone makes two points unequal.
    double valueRatio = 0; // the bar's height against the other points

    bool operator==(const ReportChartPoint &) const = default;
};

struct ReportSalesTrend
{
    QString totalRevenue;
    // Kept on its own; nothing here ties it to the sum of the points' orders.
    int totalOrders = 0;
    ReportPeak peak;
    QList<ReportChartPoint> chartData;

    bool operator==(const ReportSalesTrend &) const = default;
};

struct ReportShopRevenue
{
    QString id;
    QString name;
    QString revenue;
    int orders = 0;
    QString trend;
    QString trendDirection;
    double progressRatio = 0; // the row's bar, 0 … 1

    bool operator==(const ReportShopRevenue &) const = default;
};

struct ReportDeliveryStatusBreakdown
{
    // The four counts are independent members, and their sum is not checked against totalOrders.
    int pending = 0;
    int inTransit = 0;
    int delivered = 0;
    int cancelled = 0;

    bool operator==(const ReportDeliveryStatusBreakdown &) const = default;
};

struct ReportDeliveryMetrics
{
    int totalOrders = 0;
    QString totalRevenue;
    QString trend;
    QString trendDirection;
    ReportDeliveryStatusBreakdown statusBreakdown;

    bool operator==(const ReportDeliveryMetrics &) const = default;
};

struct ReportSellerPerformance
{
    QString id;
    QString name;
    QString role;
    QString initials;
    QString revenue;
    int orders = 0;
    QString trend;
    QString trendDirection;
    double progressRatio = 0; // 0 … 1

    bool operator==(const ReportSellerPerformance &) const = default;
};

struct ShopReports
{
    // The data cubit also copies this list into its state next to the figures, so the selector
    // keeps its options when a change of shop drops the figures.
    QList<ReportShopOption> shops; // what the shop selector offers
    ReportSummaryCards summaryCards;
    ReportSalesTrend salesTrend;
    QList<ReportShopRevenue> revenueByShop;
    ReportDeliveryMetrics deliveryOrders;
    QList<ReportSellerPerformance> salesBySeller;

    bool operator==(const ShopReports &) const = default;
};
