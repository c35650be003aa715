#include "catalogue/catalogue_stock.h"

#include "demo_store.h"
#include "features/products/domain/entities/stock_level.h"

#include <QJsonObject>
#include <cmath>

namespace CatalogueStock {

double toGrams(double stock)
{
    return std::round(stock * 1000) / 1000;
}

namespace {
bool addToStock(DemoStore &store, const QString &productId, double change)
{
    const std::optional<QJsonObject> product = store.get(QStringLiteral("products"), productId);
    if (!product || !std::isfinite(change))
        return false;
    const double stock = product->value(u"currentStock").toDouble() + change;
    return store
        .update(QStringLiteral("products"), productId,
                {{QStringLiteral("currentStock"), toGrams(stock)}})
        .has_value();
}
} // namespace

bool sameStock(double left, double right)
{
    return toGrams(left) == toGrams(right);
}

bool isLowStock(bool tracked, double stock, double threshold)
{
    return tracked && stockLevelOf(stock, threshold) == StockLevel::lowStock;
}

bool isLowStock(const QJsonObject &product)
{
    return isLowStock(product.value(u"manageInventory").toBool(true),
                      product.value(u"currentStock").toDouble(),
                      product.value(u"lowStockThreshold").toDouble());
}

bool lowerStock(DemoStore &store, const QString &productId, double quantity)
{
    return addToStock(store, productId, -quantity);
}

bool raiseStock(DemoStore &store, const QString &productId, double quantity)
{
    return addToStock(store, productId, quantity);
}

} // namespace CatalogueStock
