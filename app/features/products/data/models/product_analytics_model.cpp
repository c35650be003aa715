/*
 * Turns an analytics answer into three periods of metrics and chart points. The answer is
 * unwrapped first, then the same helper reads each period, so a missing period stops the whole
 * read while a missing figure inside one becomes 0 or stays absent.
 */
#include "features/products/data/models/product_analytics_model.h"

#include "core/utils/json_reader.h"
#include "features/products/data/models/product_model.h"

namespace ProductAnalyticsModelDetail {

ProductAnalyticsMetrics metricsOf(const QJsonObject &metrics)
{
    // The average stays optional, so an absent average can be told from a real 0, unlike the other
    // three figures.
    return {.totalQuantity = Json::real(metrics.value(u"totalQuantity")).value_or(0),
            .totalRevenue =
                Json::real(Json::firstPresent(metrics, {u"totalRevenue", u"revenueGenerated"}))
                    .value_or(0),
            .orderCount = Json::integer(metrics.value(u"orderCount")).value_or(0),
            .averageSales = Json::real(metrics.value(u"averageSales"))};
}

ProductAnalyticsPeriod periodOf(const QJsonObject &answer, QStringView key)
{
    const QJsonObject period = Json::required(Json::strictObject(answer, key), key);
    ProductAnalyticsPeriod result;
    result.metrics = metricsOf(Json::required(Json::strictObject(period, u"metrics"), u"metrics"));
    // A point whose value does not read is kept as 0 rather than dropped, so its label stays on
    // the chart.
    for (const QJsonObject &point : Json::strictObjectList(period, u"chart"))
        result.chart.append({.label = Json::text(point.value(u"label")),
                             .value = Json::real(point.value(u"value")).value_or(0)});
    return result;
}

} // namespace ProductAnalyticsModelDetail

ProductAnalytics ProductAnalyticsModel::fromJson(const QJsonObject &body)
{
    namespace d = ProductAnalyticsModelDetail;
    const QJsonObject answer = unwrapProductData(body);
    return {.daily = d::periodOf(answer, u"daily"),
            .weekly = d::periodOf(answer, u"weekly"),
            .monthly = d::periodOf(answer, u"monthly")};
}
