#pragma once

// How a product's stock stands against its low-stock threshold: out of stock at 0 or below, low
// from above 0 up to the threshold (so a threshold of 0 or below makes no stock low), else in
// stock. One rule for every screen and for the stand-in service's counts and filters.
enum class StockLevel { inStock, lowStock, outOfStock };

constexpr StockLevel stockLevelOf(double stock, double threshold)
{
    if (stock <= 0)
        return StockLevel::outOfStock;
    if (stock <= threshold)
        return StockLevel::lowStock;
    return StockLevel::inStock;
}
