/*
 * Works out stock left beside the cart, with both checks built on the same clamped figure: 3 in
 * stock with 5 taken leaves 0, not -2.
 */
#include "features/pos/domain/entities/available_stock.h"

#include <algorithm>

double posAvailableStock(const Product &product, double taken)
{
    if (!product.manageInventory)
        return product.currentStock;
    return std::max(0.0, product.currentStock - taken);
}

bool posIsAvailableOutOfStock(const Product &product, double taken)
{
    return product.manageInventory && posAvailableStock(product, taken) <= 0;
}

bool posIsAvailableLowStock(const Product &product, double taken)
{
    if (!product.manageInventory)
        return false;
    // With 8 in stock, 3 taken and a threshold of 5, 5 are left: low.
    const double available = posAvailableStock(product, taken);
    return available > 0 && available <= product.lowStockThreshold;
}
