#pragma once

#include "features/products/domain/entities/product.h"

// Stock left of a product once `taken` (what the cart holds) is set aside. A product whose
// stock the shop does not track is never out of stock or low.
double posAvailableStock(const Product &product, double taken);
bool posIsAvailableOutOfStock(const Product &product, double taken);
// Above 0 and not above the product's low-stock threshold.
bool posIsAvailableLowStock(const Product &product, double taken);
