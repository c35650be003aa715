#include "features/products/presentation/listing/product_card_row.h"

#include <cmath>

StockBadgeLevel stockBadgeLevel(double currentStock, double lowStockThreshold)
{
    if (currentStock <= 0)
        return StockBadgeLevel::out;
    if (currentStock <= lowStockThreshold)
        return StockBadgeLevel::low;
    return StockBadgeLevel::in;
}

QString stockBadgeText(double currentStock, const QString &unit)
{
    return QString::number(qint64(std::round(currentStock))) + u' ' + unit;
}

QString wholePriceText(double price)
{
    return QString::number(qint64(std::round(price)));
}

namespace product_card_row_detail {
enum Role { productId, name, sku, categoryName, price, stockLevel, stockText, imageUrl };

QString levelName(StockBadgeLevel level)
{
    switch (level) {
    case StockBadgeLevel::out:
        return QStringLiteral("out");
    case StockBadgeLevel::low:
        return QStringLiteral("low");
    case StockBadgeLevel::in:
        break;
    }
    return QStringLiteral("in");
}
} // namespace product_card_row_detail

ProductCardRow ProductCardRow::of(const Product &product)
{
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
        return d::levelName(stockBadgeLevel(currentStock, lowStockThreshold));
    case d::stockText:
        return stockBadgeText(currentStock, unit);
    case d::imageUrl:
        return imageUrl;
    default:
        return {};
    }
}
