#include "features/customers/presentation/cubits/customer_filters_cubit.h"

#include <array>
#include <utility>

namespace customer_filters_detail {
constexpr std::array<std::pair<CustomerBalanceFilter, const char *>, 4> balanceNames{{
    {CustomerBalanceFilter::all, "all"},
    {CustomerBalanceFilter::withBalance, "withBalance"},
    {CustomerBalanceFilter::withDue, "withDue"},
    {CustomerBalanceFilter::cleared, "cleared"},
}};
constexpr std::array<std::pair<CustomerSortBy, const char *>, 5> sortNames{{
    {CustomerSortBy::name, "name"},
    {CustomerSortBy::balanceDesc, "balanceDesc"},
    {CustomerSortBy::balanceAsc, "balanceAsc"},
    {CustomerSortBy::ordersDesc, "ordersDesc"},
    {CustomerSortBy::recentOrder, "recentOrder"},
}};

template <typename Value, std::size_t N>
QString nameOf(const std::array<std::pair<Value, const char *>, N> &names, Value value)
{
    for (const auto &[known, name] : names) {
        if (known == value)
            return QString::fromLatin1(name);
    }
    return {};
}

template <typename Value, std::size_t N>
std::optional<Value> valueOf(const std::array<std::pair<Value, const char *>, N> &names,
                             const QString &name)
{
    for (const auto &[value, known] : names) {
        if (name == QLatin1String(known))
            return value;
    }
    return std::nullopt;
}
} // namespace customer_filters_detail

CustomerFiltersCubit::CustomerFiltersCubit(QObject *parent)
    : Cubit(CustomerFilters(), parent)
{
}

void CustomerFiltersCubit::setBalanceFilter(CustomerBalanceFilter filter)
{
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
    if (const auto filter =
            customer_filters_detail::valueOf(customer_filters_detail::balanceNames, name))
        setBalanceFilter(*filter);
}

void CustomerFiltersCubit::selectSortBy(const QString &name)
{
    if (const auto sortBy =
            customer_filters_detail::valueOf(customer_filters_detail::sortNames, name))
        setSortBy(*sortBy);
}

QString CustomerFiltersCubit::balanceFilterName() const
{
    return customer_filters_detail::nameOf(customer_filters_detail::balanceNames,
                                           state().balanceFilter);
}

QString CustomerFiltersCubit::sortByName() const
{
    return customer_filters_detail::nameOf(customer_filters_detail::sortNames, state().sortBy);
}
