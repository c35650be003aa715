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
        return product.id;
    case d::name:
        return product.name;
    case d::sku:
        return product.sku;
    case d::categoryName:
        return product.categoryName;
    case d::price:
        return wholePriceText(product.price);
    case d::stockLevel:
        return d::levelName(stockBadgeLevel(product.currentStock, product.lowStockThreshold));
    case d::stockText:
        return stockBadgeText(product.currentStock, product.unit);
    case d::imageUrl:
        return product.imageUrl.value_or(QString());
    default:
        return {};
    }
}
