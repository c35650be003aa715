/*
 * Makes a changed copy of a product list's filter and turns a filter into the one text the list
 * query can carry. That text has room for a single choice, so queryFilter asks the stock status
 * first and the sort only after it.
 */
#include "features/products/domain/entities/product_filters.h"

ProductFilters ProductFilters::copyWith(std::optional<QString> newCategoryId, bool clearCategory,
                                        std::optional<StockFilterStatus> newStockStatus,
                                        std::optional<ProductSortBy> newSortBy) const
{
    // Starting from a full copy means an argument left out keeps its field, and the filter called
    // on stays as it was.
    ProductFilters copy = *this;
    if (clearCategory)
        copy.categoryId.reset();
    else if (newCategoryId)
        copy.categoryId = std::move(newCategoryId);
    if (newStockStatus)
        copy.stockStatus = *newStockStatus;
    if (newSortBy)
        copy.sortBy = *newSortBy;
    return copy;
}

std::optional<QString> ProductFilters::queryFilter() const
{
    switch (stockStatus) {
    case StockFilterStatus::inStock:
        return QStringLiteral("in_stock");
    case StockFilterStatus::outOfStock:
        return QStringLiteral("out_of_stock");
    case StockFilterStatus::lowStock:
        return QStringLiteral("low_stock");
    case StockFilterStatus::all:
        break;
    }
    // Reached only for all stock: lowStock with priceAsc has already returned low_stock, while all
    // with priceAsc gives price_asc here.
    switch (sortBy) {
    case ProductSortBy::priceAsc:
        return QStringLiteral("price_asc");
    case ProductSortBy::priceDesc:
        return QStringLiteral("price_desc");
    case ProductSortBy::stockAsc:
        return QStringLiteral("stock_asc");
    case ProductSortBy::stockDesc:
        return QStringLiteral("stock_desc");
    case ProductSortBy::name:
        break;
    }
    return std::nullopt;
}
