#include "catalogue/catalogue_stock.h"

#include "demo_store.h"

#include <QJsonObject>
#include <cmath>

namespace CatalogueStock {

namespace {
double toGrams(double stock)
{
    return std::round(stock * 1000) / 1000;
}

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

bool lowerStock(DemoStore &store, const QString &productId, double quantity)
{
    return addToStock(store, productId, -quantity);
}

bool raiseStock(DemoStore &store, const QString &productId, double quantity)
{
    return addToStock(store, productId, quantity);
}

} // namespace CatalogueStock
