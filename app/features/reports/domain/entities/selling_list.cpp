/*
 * Translates the selling list's choices into the words of the request and into date ranges. The
 * filters are values: the with... methods return a changed copy and leave the original alone. Date
 * presets are stored by name only and become times in effectiveDateRange, so "today" follows the
 * `now` that is passed in.
 */
#include "features/reports/domain/entities/selling_list.h"

#include "core/utils/shop_time.h"
#include "core/utils/pos_format_utils.h"

#include <utility>

SellingListType sellingListTypeFromQuery(const QString &value)
{
    return value == u"least" ? SellingListType::leastSelling : SellingListType::topSelling;
}

QString sortKeyOf(SellingListSortBy sortBy)
{
    switch (sortBy) {
    case SellingListSortBy::qtyDesc:
    case SellingListSortBy::qtyAsc:
        return QStringLiteral("quantitySold");
    case SellingListSortBy::revenueDesc:
    case SellingListSortBy::revenueAsc:
        return QStringLiteral("revenue");
    case SellingListSortBy::ordersDesc:
    case SellingListSortBy::ordersAsc:
        return QStringLiteral("orderCount");
    case SellingListSortBy::nameAsc:
    case SellingListSortBy::nameDesc:
        return QStringLiteral("name");
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new enumerator has no case.
    return QStringLiteral("quantitySold");
}

QString sortOrderOf(SellingListSortBy sortBy)
{
    switch (sortBy) {
    case SellingListSortBy::qtyAsc:
    case SellingListSortBy::revenueAsc:
    case SellingListSortBy::ordersAsc:
    case SellingListSortBy::nameAsc:
        return QStringLiteral("asc");
    // An order added to the enum without a case above sorts as "desc".
    default:
        return QStringLiteral("desc");
    }
}

QString filterValueOf(SellingDatePreset preset)
{
    switch (preset) {
    case SellingDatePreset::allTime:
        return QStringLiteral("all_time");
    case SellingDatePreset::today:
        return QStringLiteral("today");
    case SellingDatePreset::yesterday:
        return QStringLiteral("yesterday");
    case SellingDatePreset::thisWeek:
        return QStringLiteral("this_week");
    case SellingDatePreset::thisMonth:
        return QStringLiteral("this_month");
    case SellingDatePreset::lastMonth:
        return QStringLiteral("last_month");
    case SellingDatePreset::thisYear:
        return QStringLiteral("this_year");
    case SellingDatePreset::custom:
        return QStringLiteral("custom");
    }
    return QStringLiteral("all_time");
}

SellingDateRange presetRange(SellingDatePreset preset, const QDateTime &now)
{
    const QDate today = ShopTime::date(now);
    // Both days count whole, so passing the same day twice gives that one day.
    const auto days = [](QDate first, QDate last) {
        return SellingDateRange{.start = ShopTime::startOfDay(first),
                                .end = ShopTime::endOfDay(last)};
    };
    switch (preset) {
    case SellingDatePreset::today:
        return days(today, today);
    case SellingDatePreset::yesterday:
        return days(today.addDays(-1), today.addDays(-1));
    case SellingDatePreset::thisWeek:
        return days(ShopTime::startOfWeek(today), today);
    case SellingDatePreset::thisMonth:
        return days(ShopTime::startOfMonth(today), today);
    case SellingDatePreset::lastMonth: {
        // Stepping back from the first of the month avoids short months. On 31 March this gives 1
        // March, then 1 February; in a year with 28 days in February, adding 27 days ends the
        // range on 28 February.
        const QDate first = ShopTime::startOfMonth(today).addMonths(-1);
        return days(first, first.addDays(first.daysInMonth() - 1));
    }
    case SellingDatePreset::thisYear:
        return days(QDate(today.year(), 1, 1), today);
    case SellingDatePreset::allTime:
    case SellingDatePreset::custom:
        break;
    }
    return {};
}

SellingListFilters SellingListFilters::withPreset(SellingDatePreset preset) const
{
    SellingListFilters next = *this;
    next.datePreset = preset;
    // Leftover custom dates would make two filters with the same preset compare unequal.
    if (preset != SellingDatePreset::custom) {
        next.customFrom.reset();
        next.customTo.reset();
    }
    return next;
}

SellingListFilters SellingListFilters::withCustomDays(QDate from, QDate to) const
{
    // Days picked backwards, such as the 20th to the 10th, become the 10th to the 20th; unswapped,
    // the start would lie after the end.
    if (to < from)
        std::swap(from, to);
    SellingListFilters next = *this;
    next.datePreset = SellingDatePreset::custom;
    next.customFrom = ShopTime::startOfDay(from);
    next.customTo = ShopTime::endOfDay(to);
    return next;
}

SellingDateRange SellingListFilters::effectiveDateRange(const QDateTime &now) const
{
    // The stored ends are returned as they are, so either one may be missing.
    if (datePreset == SellingDatePreset::custom)
        return {.start = customFrom, .end = customTo};
    return presetRange(datePreset, now);
}

bool SellingListItem::isWeighted() const
{
    // Trimmed first, so " kg " is checked as "kg".
    return isWeightedUnit(unit.trimmed());
}
