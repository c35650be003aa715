/*
 * Holds the balance filter and sort order in force and translates both to and from the names the
 * view uses. A choice by name is looked up in a table and passed to the typed setter, which emits
 * a state just when the value differs. The name getters read the same tables the other way, so one
 * row serves both directions.
 */
#include "features/customers/presentation/cubits/customer_filters_cubit.h"

#include "platform/state/enum_names.h"

namespace customer_filters_detail {
// These strings are what the view sends and reads, so changing one means changing the view too.
// The table's size is written out and has to grow with a new row.
constexpr EnumNames::Table<CustomerBalanceFilter, 4> balanceNames{{
    {CustomerBalanceFilter::all, "all"},
    {CustomerBalanceFilter::withBalance, "withBalance"},
    {CustomerBalanceFilter::withDue, "withDue"},
    {CustomerBalanceFilter::cleared, "cleared"},
}};
constexpr EnumNames::Table<CustomerSortBy, 5> sortNames{{
    {CustomerSortBy::name, "name"},
    {CustomerSortBy::balanceDesc, "balanceDesc"},
    {CustomerSortBy::balanceAsc, "balanceAsc"},
    {CustomerSortBy::ordersDesc, "ordersDesc"},
    {CustomerSortBy::recentOrder, "recentOrder"},
}};
} // namespace customer_filters_detail

CustomerFiltersCubit::CustomerFiltersCubit(QObject *parent)
    : Cubit(CustomerFilters(), parent)
{
}

void CustomerFiltersCubit::setBalanceFilter(CustomerBalanceFilter filter)
{
    // Without this test, choosing the filter again would emit a state that differs in nothing.
    if (filter != state().balanceFilter)
        emitState(state().copyWith(filter));
}

void CustomerFiltersCubit::setSortBy(CustomerSortBy sortBy)
{
    if (sortBy != state().sortBy)
        emitState(state().copyWith(std::nullopt, sortBy));
}

void CustomerFiltersCubit::selectBalanceFilter(const QString &name)
{
    if (const auto filter = EnumNames::valueOf(customer_filters_detail::balanceNames, name))
        setBalanceFilter(*filter);
}

void CustomerFiltersCubit::selectSortBy(const QString &name)
{
    if (const auto sortBy = EnumNames::valueOf(customer_filters_detail::sortNames, name))
        setSortBy(*sortBy);
}

QString CustomerFiltersCubit::balanceFilterName() const
{
    return EnumNames::nameOf(customer_filters_detail::balanceNames, state().balanceFilter);
}

QString CustomerFiltersCubit::sortByName() const
{
    return EnumNames::nameOf(customer_filters_detail::sortNames, state().sortBy);
}
