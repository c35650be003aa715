/*
 * Copies a filter value with changes, and turns its two enums into the text the customer service
 * takes in its query.
 */
#include "features/customers/domain/entities/customer_filters.h"

CustomerFilters CustomerFilters::copyWith(std::optional<CustomerBalanceFilter> balanceFilter,
                                          std::optional<CustomerSortBy> sortBy) const
{
    // The parameters hide the members of the same name, so the members need this->.
    return {.balanceFilter = balanceFilter.value_or(this->balanceFilter),
            .sortBy = sortBy.value_or(this->sortBy)};
}

QString CustomerFilters::filterValue() const
{
    switch (balanceFilter) {
    case CustomerBalanceFilter::all:
        return QString();
    case CustomerBalanceFilter::withBalance:
        return QStringLiteral("balance");
    case CustomerBalanceFilter::withDue:
        return QStringLiteral("due");
    case CustomerBalanceFilter::cleared:
        return QStringLiteral("cleared");
    }
    // The switch has no default, so a compiler can warn when a new enumerator lacks a case; this
    // line covers a value outside the enum.
    return QString();
}

std::optional<QString> CustomerFilters::sortValue() const
{
    switch (sortBy) {
    case CustomerSortBy::name:
    case CustomerSortBy::ordersDesc:
        return QStringLiteral("name_asc");
    case CustomerSortBy::balanceDesc:
        return QStringLiteral("balance_desc");
    case CustomerSortBy::balanceAsc:
        return QStringLiteral("balance_asc");
    case CustomerSortBy::recentOrder:
        return std::nullopt;
    }
    return std::nullopt;
}
