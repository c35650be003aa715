#pragma once

#include <QString>
#include <optional>

// Which customers the list shows, by their credit balance.
enum class CustomerBalanceFilter { all, withBalance, withDue, cleared };

// The list's order. The service has no order-count sort: ordersDesc asks for names A to Z.
enum class CustomerSortBy { name, balanceDesc, balanceAsc, ordersDesc, recentOrder };

// The customer list's filter value.
struct CustomerFilters
{
    CustomerBalanceFilter balanceFilter = CustomerBalanceFilter::all;
    CustomerSortBy sortBy = CustomerSortBy::name;

    // Each omitted value keeps the current one.
    CustomerFilters copyWith(std::optional<CustomerBalanceFilter> balanceFilter = std::nullopt,
                             std::optional<CustomerSortBy> sortBy = std::nullopt) const;

    // The "filter" query value: empty for all (still sent), "balance", "due" or "cleared".
    QString filterValue() const;
    // The "sortBy" query value; none for recentOrder (the service's own order).
    std::optional<QString> sortValue() const;

    bool operator==(const CustomerFilters &) const = default;
};
