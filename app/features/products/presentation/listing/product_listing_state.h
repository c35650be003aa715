#pragma once

#include "features/products/domain/entities/product.h"
#include "features/products/domain/entities/product_filters.h"
#include "platform/state/paging_status.h"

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

// What the Products tab shows of one shop's catalogue: the paged products and the overview
// above them.
struct ProductListingState
{
    ProductListingQuery query;
    QList<Product> rows; // the products loaded so far, in the service's order, pages appended
    ProductListingQuery rowsQuery; // what the rows answer
    PagingStatus paging;
    QList<ProductCategory> categories;
    std::optional<ProductSummary> summary;

    bool operator==(const ProductListingState &) const = default;
};
