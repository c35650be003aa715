/*
 * Holds the products tab's filter value and translates it to and from the names QML uses. The
 * select functions turn a text into a value and pass it to the typed setters, which compare it
 * with the state and emit only a difference. Listeners can therefore take an emission as a real
 * change.
 */
#include "features/products/presentation/listing/product_filters_cubit.h"

#include "platform/state/enum_names.h"

namespace product_filters_detail {
// Each table serves both directions, reading a name out and looking one up, so a value needs its
// entry here to be selectable from QML.
constexpr EnumNames::Table<StockFilterStatus, 4> stockNames{{
    {StockFilterStatus::all, "all"},
    {StockFilterStatus::inStock, "inStock"},
    {StockFilterStatus::lowStock, "lowStock"},
    {StockFilterStatus::outOfStock, "outOfStock"},
}};
constexpr EnumNames::Table<ProductSortBy, 5> sortNames{{
    {ProductSortBy::name, "name"},
    {ProductSortBy::priceAsc, "priceAsc"},
    {ProductSortBy::priceDesc, "priceDesc"},
    {ProductSortBy::stockAsc, "stockAsc"},
    {ProductSortBy::stockDesc, "stockDesc"},
}};
} // namespace product_filters_detail

ProductFiltersCubit::ProductFiltersCubit(QObject *parent)
    : Cubit(ProductFilters(), parent)
{
}

void ProductFiltersCubit::setCategory(std::optional<QString> categoryId)
{
    if (!categoryId) {
        // None as the first argument of copyWith() means "keep the category", as the other setters
        // use it; clearing takes the `true` flag.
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
    // QML passes an empty text for "all categories", which must become none: kept as an id, it
    // would be a category filter of its own.
    setCategory(categoryId.isEmpty() ? std::nullopt : std::optional<QString>(categoryId));
}

void ProductFiltersCubit::selectStockStatus(const QString &name)
{
    // A name not in the table gives no value, and the filter stays as it was.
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
    return EnumNames::nameOf(product_filters_detail::stockNames, state().stockStatus);
}

QString ProductFiltersCubit::sortByName() const
{
    return EnumNames::nameOf(product_filters_detail::sortNames, state().sortBy);
}

std::optional<StockFilterStatus> ProductFiltersCubit::stockStatusFromName(const QString &name)
{
    return EnumNames::valueOf(product_filters_detail::stockNames, name);
}

std::optional<ProductSortBy> ProductFiltersCubit::sortByFromName(const QString &name)
{
    return EnumNames::valueOf(product_filters_detail::sortNames, name);
}
