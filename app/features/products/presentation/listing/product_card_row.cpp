/*
 * Turns a product into the row behind its card and answers the card's roles with ready texts. of()
 * copies the fields once; roleValue() works out the stock level and the rounded texts from them on
 * each read.
 */
#include "features/products/presentation/listing/product_card_row.h"

#include "features/products/presentation/product_figures.h"

QString stockBadgeText(double currentStock, const QString &unit)
{
    return ProductFigures::wholeNumber(currentStock) + u' ' + unit;
}

QString wholePriceText(double price)
{
    return ProductFigures::wholeNumber(price);
}

namespace product_card_row_detail {
// The order must match roleNames(): a role is the position of its name there, so productId is 0
// and imageUrl is 7. Change both together.
enum Role { productId, name, sku, categoryName, price, stockLevel, stockText, imageUrl };

QString levelName(StockLevel level)
{
    switch (level) {
    case StockLevel::outOfStock:
        return QStringLiteral("out");
    case StockLevel::lowStock:
        return QStringLiteral("low");
    case StockLevel::inStock:
        break;
    }
    return QStringLiteral("in");
}
} // namespace product_card_row_detail

ProductCardRow ProductCardRow::of(const Product &product)
{
    // The values are matched to the members by position. Swapping two of the same type, such as
    // stock and threshold, would still compile.
    return {product.id,           product.name,         product.sku,
            product.categoryName, product.unit,         product.imageUrl.value_or(QString()),
            product.price,        product.currentStock, product.lowStockThreshold};
}

QList<QByteArray> ProductCardRow::roleNames()
{
    return {"productId", "name",       "sku",       "categoryName",
            "price",     "stockLevel", "stockText", "imageUrl"};
}

QVariant ProductCardRow::roleValue(int role) const
{
    namespace d = product_card_row_detail;
    switch (role) {
    case d::productId:
        return id;
    case d::name:
        return name;
    case d::sku:
        return sku;
    case d::categoryName:
        return categoryName;
    case d::price:
        return wholePriceText(price);
    case d::stockLevel:
        return d::levelName(stockLevelOf(currentStock, lowStockThreshold));
    case d::stockText:
        // A stock of 12.75 with the unit "kg" reads "13 kg".
        return stockBadgeText(currentStock, unit);
    case d::imageUrl:
        return imageUrl;
    default:
        return {};
    }
}
