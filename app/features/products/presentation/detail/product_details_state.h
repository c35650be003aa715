#pragma once

#include "features/products/domain/entities/product.h"

#include <QString>
#include <optional>

// The product detail screen: the product shown, and how its load and delete went.
struct ProductDetailsState
{
    std::optional<Product> product;
    bool isLoading = false;
    std::optional<QString> errorMessage; // the last failed load or delete
    bool isDeleting = false;
    bool deleteSuccess = false; // the service confirmed the delete

    bool operator==(const ProductDetailsState &) const = default;
};
