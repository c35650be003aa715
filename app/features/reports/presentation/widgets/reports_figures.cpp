#include "features/reports/presentation/widgets/reports_figures.h"

#include "core/theme/app_colors.h"

#include <algorithm>
#include <cmath>

namespace ReportsFigures {

QString deliveryInsight(const ReportDeliveryStatusBreakdown &counts)
{
    const double total = static_cast<double>(counts.pending) + counts.inTransit + counts.delivered +
                         counts.cancelled;
    if (total < 1)
        return QString();
    const auto delivered = static_cast<qint64>(std::round(counts.delivered / total * 100));
    return QString::number(delivered) + QStringLiteral("% delivered · ") +
           QString::number(counts.inTransit) + QStringLiteral(" in transit");
}

QString shopInsight(const QList<ReportShopRevenue> &rows)
{
    if (rows.isEmpty())
        return QString();
    return rows.first().name + QStringLiteral(" leads with ") + rows.first().revenue;
}

QString sellerInsight(const QList<ReportSellerPerformance> &rows)
{
    if (rows.isEmpty())
        return QString();
    const ReportSellerPerformance &first = rows.first();
    return first.name + QStringLiteral(" · ") + first.revenue + QStringLiteral(" (") +
           QString::number(first.orders) + QStringLiteral(" orders)");
}

bool rowTrendRises(const QString &trend)
{
    return !trend.startsWith(u'-');
}

QString avatarLetter(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

QVariantMap trendMap(const ReportSalesTrend &trend)
{
    const bool peak = !trend.peak.time.isEmpty() && !trend.peak.revenue.isEmpty();
    QVariantList ratios;
    QVariantList points;
    for (const ReportChartPoint &point : trend.chartData) {
        ratios.append(point.valueRatio);
        points.append(QVariantMap{{QStringLiteral("timeLabel"), point.timeLabel},
                                  {QStringLiteral("revenue"), point.revenue},
                                  {QStringLiteral("orders"), point.orders}});
    }
    return {{QStringLiteral("totalRevenue"), trend.totalRevenue},
            {QStringLiteral("totalOrders"), trend.totalOrders},
            {QStringLiteral("peakTime"), peak ? trend.peak.time : QString()},
            {QStringLiteral("peakRevenue"), peak ? trend.peak.revenue : QString()},
            {QStringLiteral("ratios"), ratios},
            {QStringLiteral("points"), points}};
}

QVariantMap deliveryMap(const ReportDeliveryMetrics &metrics)
{
    const ReportDeliveryStatusBreakdown &counts = metrics.statusBreakdown;
    return {{QStringLiteral("totalOrders"), metrics.totalOrders},
            {QStringLiteral("totalRevenue"), metrics.totalRevenue},
            {QStringLiteral("trend"), metrics.trend},
            {QStringLiteral("trendDirection"), metrics.trendDirection},
            {QStringLiteral("pending"), counts.pending},
            {QStringLiteral("inTransit"), counts.inTransit},
            {QStringLiteral("delivered"), counts.delivered},
            {QStringLiteral("cancelled"), counts.cancelled},
            {QStringLiteral("insight"), deliveryInsight(counts)}};
}

} // namespace ReportsFigures

QColor ReportsRankColors::of(int rank, bool dark)
{
    switch (rank) {
    case 1:
        return AppColors::of(dark).seriesEmerald;
    case 2:
        return AppColors::of(dark).seriesTeal;
    case 3:
        return AppColors::of(dark).seriesViolet;
    default:
        return QColor();
    }
}
