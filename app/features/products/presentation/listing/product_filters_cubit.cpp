#include "features/products/presentation/listing/product_filters_cubit.h"

#include <array>
#include <utility>

namespace product_filters_detail {
constexpr std::array<std::pair<StockFilterStatus, const char *>, 4> stockNames{{
    {StockFilterStatus::all, "all"},
    {StockFilterStatus::inStock, "inStock"},
    {StockFilterStatus::lowStock, "lowStock"},
    {StockFilterStatus::outOfStock, "outOfStock"},
}};
constexpr std::array<std::pair<ProductSortBy, const char *>, 5> sortNames{{
    {ProductSortBy::name, "name"},
    {ProductSortBy::priceAsc, "priceAsc"},
    {ProductSortBy::priceDesc, "priceDesc"},
    {ProductSortBy::stockAsc, "stockAsc"},
    {ProductSortBy::stockDesc, "stockDesc"},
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
} // namespace product_filters_detail

ProductFiltersCubit::ProductFiltersCubit(QObject *parent)
    : Cubit(ProductFilters(), parent)
{
}

void ProductFiltersCubit::setCategory(std::optional<QString> categoryId)
{
    if (!categoryId) {
        if (state().categoryId)
            emitState(state().copyWith(std::nullopt, true));
        return;
    }
    if (state().categoryId != categoryId)
        emitState(state().copyWith(std::move(categoryId)));
}

void ProductFiltersCubit::setStockStatus(StockFilterStatus status)
{
    if (state().stockStatus != status)
        emitState(state().copyWith(std::nullopt, false, status));
}

void ProductFiltersCubit::setSortBy(ProductSortBy sortBy)
{
    if (state().sortBy != sortBy)
        emitState(state().copyWith(std::nullopt, false, std::nullopt, sortBy));
}

void ProductFiltersCubit::resetFilters()
{
    if (state() != ProductFilters())
        emitState(ProductFilters());
}

void ProductFiltersCubit::selectCategory(const QString &categoryId)
{
    setCategory(categoryId.isEmpty() ? std::nullopt : std::optional<QString>(categoryId));
}

void ProductFiltersCubit::selectStockStatus(const QString &name)
{
    if (const auto status = stockStatusFromName(name))
        setStockStatus(*status);
}

void ProductFiltersCubit::selectSortBy(const QString &name)
{
    if (const auto sortBy = sortByFromName(name))
        setSortBy(*sortBy);
}

QString ProductFiltersCubit::stockStatusName() const
{
    return product_filters_detail::nameOf(product_filters_detail::stockNames, state().stockStatus);
}

QString ProductFiltersCubit::sortByName() const
{
    return product_filters_detail::nameOf(product_filters_detail::sortNames, state().sortBy);
}

std::optional<StockFilterStatus> ProductFiltersCubit::stockStatusFromName(const QString &name)
{
    return product_filters_detail::valueOf(product_filters_detail::stockNames, name);
}

std::optional<ProductSortBy> ProductFiltersCubit::sortByFromName(const QString &name)
{
    return product_filters_detail::valueOf(product_filters_detail::sortNames, name);
}
