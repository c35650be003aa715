#pragma once

#include <QString>
#include <optional>

enum class StockFilterStatus { all, inStock, outOfStock, lowStock };

enum class ProductSortBy { name, priceAsc, priceDesc, stockAsc, stockDesc };

// The filter of a product list: category, stock level and order.
struct ProductFilters
{
    std::optional<QString> categoryId; // none: all categories
    StockFilterStatus stockStatus = StockFilterStatus::all;
    ProductSortBy sortBy = ProductSortBy::name;

    // Each omitted value keeps the current one; clearCategory drops the category whatever
    // categoryId says.
    ProductFilters copyWith(std::optional<QString> categoryId = std::nullopt,
                            bool clearCategory = false,
                            std::optional<StockFilterStatus> stockStatus = std::nullopt,
                            std::optional<ProductSortBy> sortBy = std::nullopt) const;

    // The list query's "filter" value: the stock status when it is not `all`, else the sort;
    // none for all stock sorted by name.
    std::optional<QString> queryFilter() const;
    // False under a stock filter: its query carries no sort, so the service lists in its own
    // order and the sort waits for all stock.
    bool sortApplies() const { return stockStatus == StockFilterStatus::all; }

    bool operator==(const ProductFilters &) const = default;
};
