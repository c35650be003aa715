#pragma once

#include <QList>
#include <QString>
#include <optional>

struct ProductAnalyticsMetrics
{
    double totalQuantity = 0; // in the product's own unit
    double totalRevenue = 0;  // rupees
    qint64 orderCount = 0;
    std::optional<double> averageSales; // rupees; absent when the service gave none

    bool operator==(const ProductAnalyticsMetrics &) const = default;
};

struct ProductChartPoint
{
    QString label; // as the service sends it
    double value = 0;

    bool operator==(const ProductChartPoint &) const = default;
};

struct ProductAnalyticsPeriod
{
    ProductAnalyticsMetrics metrics;
    QList<ProductChartPoint> chart; // the bars in the answer's order

    bool operator==(const ProductAnalyticsPeriod &) const = default;
};

// How one product sold over the service's three periods.
struct ProductAnalytics
{
    ProductAnalyticsPeriod daily;
    ProductAnalyticsPeriod weekly;
    ProductAnalyticsPeriod monthly;

    bool operator==(const ProductAnalytics &) const = default;
};
