/*
 * Wraps report entities as list rows that a model reads by role. In each row type roleNames() and
 * roleValue() are tied by position: the name at index n is answered by case n, so a role must be
 * added, moved or removed in both together. The static builders turn the entities into rows, and
 * the display values of a rank row are worked out when their role is read.
 */
#include "features/reports/presentation/widgets/reports_rows.h"

#include "features/reports/presentation/widgets/reports_figures.h"

#include <algorithm>
#include <cmath>

QList<QByteArray> ReportsShopRow::roleNames()
{
    return {"shopId", "name", "shopLocation"};
}

QVariant ReportsShopRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return shop.id;
    case 1:
        return shop.name;
    case 2:
        return shop.location;
    default:
        return {};
    }
}

QList<ReportsSummaryRow> ReportsSummaryRow::allOf(const ReportSummaryCards &cards)
{
    // The number paired with each card is its fixed place from 0 to 3.
    return {
        {0, cards.revenue}, {1, cards.orders}, {2, cards.yearlyRevenue}, {3, cards.totalOrders}};
}

QList<QByteArray> ReportsSummaryRow::roleNames()
{
    return {"value", "label", "subtitle", "trend", "trendDirection"};
}

QVariant ReportsSummaryRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return card.value;
    case 1:
        return card.label;
    case 2:
        return card.subtitle;
    case 3:
        return card.trend;
    case 4:
        return card.trendDirection;
    default:
        return {};
    }
}

QList<ReportsRankRow> ReportsRankRow::shopsOf(const QList<ReportShopRevenue> &rows)
{
    // The rank is the list's size before the append plus one, so the rows get 1, 2, 3 in the order
    // received; equal revenues still get different ranks. No role is set, as only sellers have
    // one.
    QList<ReportsRankRow> ranked;
    for (const ReportShopRevenue &row : rows)
        ranked.append({.rank = int(ranked.size()) + 1,
                       .id = row.id,
                       .name = row.name,
                       .revenue = row.revenue,
                       .orders = row.orders,
                       .trend = row.trend,
                       .progressRatio = row.progressRatio});
    return ranked;
}

QList<ReportsRankRow> ReportsRankRow::sellersOf(const QList<ReportSellerPerformance> &rows)
{
    // Ranked by position like the shops, with the seller's role copied as well.
    QList<ReportsRankRow> ranked;
    for (const ReportSellerPerformance &row : rows)
        ranked.append({.rank = int(ranked.size()) + 1,
                       .id = row.id,
                       .name = row.name,
                       .role = row.role,
                       .revenue = row.revenue,
                       .orders = row.orders,
                       .trend = row.trend,
                       .progressRatio = row.progressRatio});
    return ranked;
}

QList<QByteArray> ReportsRankRow::roleNames()
{
    // "letter", "rises" and "progress" are derived from the name, trend and ratio.
    return {"rowId",  "name",  "letter", "role",     "revenue",
            "orders", "trend", "rises",  "progress", "rank"};
}

QVariant ReportsRankRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return id;
    case 1:
        return name;
    case 2:
        return ReportsFigures::avatarLetter(name);
    case 3:
        // The parameter hides the field of the same name; without `this->` the role's number, 3,
        // would be returned.
        return this->role;
    case 4:
        return revenue;
    case 5:
        return orders;
    case 6:
        return trend;
    case 7:
        return ReportsFigures::rowTrendRises(trend);
    case 8:
        // Keeps the progress within 0 to 1: 1.4 gives 1 and -0.2 gives 0. NaN and both infinities
        // give 0; the check comes first because clamping does not remove a NaN.
        return std::isfinite(progressRatio) ? std::clamp(progressRatio, 0.0, 1.0) : 0.0;
    case 9:
        return rank;
    default:
        return {};
    }
}
