#pragma once

#include "features/products/domain/entities/product.h"
#include "features/products/domain/entities/product_filters.h"

#include <QList>
#include <QString>
#include <optional>

// What a list of products answers: its filters, search text and shop.
struct ProductListingQuery
{
    ProductFilters filters;
    QString search;
    std::optional<qint64> shopId;

    bool operator==(const ProductListingQuery &) const = default;
};

// What the Products tab shows of one shop's catalogue.
struct ProductListingState
{
    QList<Product> products; // the rows loaded so far, in the service's order, pages appended
    QList<ProductCategory> categories;
    std::optional<ProductSummary> summary;
    bool isLoading = false;     // a first page (open, filter or search change, refresh) loads
    bool isRefreshing = false;  // a refresh was asked for and its page has not arrived
    bool isLoadingMore = false; // a next page loads
    bool hasMore = false;
    std::optional<QString> nextCursor;
    ProductListingQuery rowsQuery;       // what the rows and the cursor answer
    qint64 totalCount = 0;               // the service's total for the current filter
    std::optional<QString> errorMessage; // of the last failed page load

    bool operator==(const ProductListingState &) const = default;
};
