/*
 * Converts the report entities into the values and short texts that the cards show. trendOf and
 * deliveryOf build whole view values, the latter calling deliveryInsight for its text, while the
 * other functions each work out a single text or flag. They are pure functions of their arguments,
 * and missing input leads to empty texts rather than errors.
 */
#include "features/reports/presentation/widgets/reports_figures.h"

#include "core/theme/app_colors.h"

#include <algorithm>
#include <cmath>

namespace ReportsFigures {

QString deliveryInsight(const ReportDeliveryStatusBreakdown &counts)
{
    // The cast of the first count makes the whole sum floating point, so adding the counts cannot
    // overflow an int and the division below keeps its fraction.
    const double total = static_cast<double>(counts.pending) + counts.inTransit + counts.delivered +
                         counts.cancelled;
    // Also keeps the division below from dividing by zero.
    if (total < 1)
        return QString();
    // 4 delivered of 7 is 57.14 and shows 57; 1 of 8 is 12.5 and shows 13.
    const auto delivered = static_cast<qint64>(std::round(counts.delivered / total * 100));
    return QString::number(delivered) + QStringLiteral("% delivered · ") +
           QString::number(counts.inTransit) + QStringLiteral(" in transit");
}

QString shopInsight(const QList<ReportShopRevenue> &rows)
{
    if (rows.isEmpty())
        return QString();
    // Nothing is sorted or compared here: the first row is named the leader, so the rows must
    // arrive best first. The same holds for sellerInsight.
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
    // An empty trend therefore counts as rising.
    return !trend.startsWith(u'-');
}

QString avatarLetter(const QString &name)
{
    return name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
}

ReportsSalesTrendView trendOf(const ReportSalesTrend &trend)
{
    // A time without its revenue, or the reverse, is treated as no peak, so the card never gets
    // half of one.
    const bool peak = !trend.peak.time.isEmpty() && !trend.peak.revenue.isEmpty();
    ReportsSalesTrendView view{.totalRevenue = trend.totalRevenue,
                               .totalOrders = trend.totalOrders,
                               .peakTime = peak ? trend.peak.time : QString(),
                               .peakRevenue = peak ? trend.peak.revenue : QString()};
    // Every point adds one entry to each of the four lists, so an index means the same point in
    // all of them. Skipping an entry in one list would shift its later values to the wrong bars.
    for (const ReportChartPoint &point : trend.chartData) {
        view.ratios.append(point.valueRatio);
        view.timeLabels.append(point.timeLabel);
        view.revenues.append(point.revenue);
        view.orders.append(point.orders);
    }
    return view;
}

ReportsDeliveryView deliveryOf(const ReportDeliveryMetrics &metrics)
{
    const ReportDeliveryStatusBreakdown &counts = metrics.statusBreakdown;
    return {.totalOrders = metrics.totalOrders,
            .totalRevenue = metrics.totalRevenue,
            .trend = metrics.trend,
            .trendDirection = metrics.trendDirection,
            .pending = counts.pending,
            .inTransit = counts.inTransit,
            .delivered = counts.delivered,
            .cancelled = counts.cancelled,
            .insight = deliveryInsight(counts)};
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
    // Ranks below 1 end here as well.
    default:
        return QColor();
    }
}
