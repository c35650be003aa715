/*
 * Loads the whole listing while constructing, blocking on one page after another until paging
 * reports no more, so a test can look up a product from any page straight away.
 */
#pragma once

#include "features/products/domain/repositories/products_repository.h"
#include "features/products/presentation/listing/product_filters_cubit.h"
#include "features/products/presentation/listing/product_listing_cubit.h"
#include "platform/state/search_text_cubit.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

// The products tab's listing of shop 1, scrolled to its end, for tests that check the stock
// figure the tab shows.
class OpenProductsTab
{
public:
    explicit OpenProductsTab(std::shared_ptr<ProductsRepository> repository)
        : listing(&filters, &search, std::move(repository))
    {
        QCoro::waitFor(listing.loadInitialData(1));
        while (listing.state().paging.hasMore)
            QCoro::waitFor(listing.loadProducts());
    }
    ~OpenProductsTab() { listing.close(); }

    // Reads the rows as they stand at each call, so a test can poll it after a write; nullopt
    // means the product is not listed, unlike a stock of 0.
    std::optional<double> stockShown(const QString &productId) const
    {
        for (const Product &row : listing.state().rows) {
            if (row.id == productId)
                return row.currentStock;
        }
        return std::nullopt;
    }

    // Declared before the listing, which takes pointers to both cubits: they are built first and
    // destroyed last.
    ProductFiltersCubit filters;
    SearchTextCubit search;
    ProductListingCubit listing;
};
