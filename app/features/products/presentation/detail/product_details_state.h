#pragma once

#include "features/products/domain/entities/product.h"
#include "platform/state/action_status.h"

#include <QString>
#include <optional>

// The product detail screen: the product shown, and how its load and delete went.
struct ProductDetailsState
{
    std::optional<Product> product;
    ActionStatus::Value status = ActionStatus::Initial; // the product's load
    QString errorMessage;
    // Success only once the service confirmed the delete.
    ActionStatus::Value deleteStatus = ActionStatus::Initial;
    QString deleteErrorMessage;

    bool operator==(const ProductDetailsState &) const = default;
};
