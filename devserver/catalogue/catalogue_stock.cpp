/*
 * Judges and changes the stock of products in the store, with toGrams as the common rounding for
 * writes, bounds and comparisons. lowerStock and raiseStock differ only in the sign they hand to
 * addToStock, which does the single write. beyondBound writes nothing: it tries a whole set of
 * changes in advance, so that a caller can refuse them together.
 */
#include "catalogue/catalogue_stock.h"

#include "demo_store.h"
#include "features/products/domain/entities/stock_level.h"
#include "validation/body_check.h"

#include <QHash>
#include <QJsonObject>
#include <QStringList>
#include <cmath>

namespace CatalogueStock {

double toGrams(double stock)
{
    // Also removes the residue of binary fractions: 0.1 + 0.2 is kept as 0.3.
    return std::round(stock * 1000) / 1000;
}

namespace {
bool addToStock(DemoStore &store, const QString &productId, double change)
{
    const std::optional<QJsonObject> product = store.get(QStringLiteral("products"), productId);
    // A NaN has to be stopped here, because it would pass the bound check below: comparisons with
    // it are false.
    if (!product || !std::isfinite(change))
        return false;
    const double stock = product->value(u"currentStock").toDouble() + change;
    if (std::abs(toGrams(stock)) > BodyCheck::Limits::stock)
        return false;
    return store
        .update(QStringLiteral("products"), productId,
                {{QStringLiteral("currentStock"), toGrams(stock)}})
        .has_value();
}
} // namespace

std::optional<QString> beyondBound(const DemoStore &store,
                                   const QList<QPair<QString, double>> &changes)
{
    // QHash has no fixed order, so this list remembers which product came first.
    QStringList order;
    QHash<QString, double> total;
    for (const auto &[productId, change] : changes) {
        if (!total.contains(productId))
            order.append(productId);
        // Only the sum counts: +5 and -5 for one product cancel out.
        total[productId] += change;
    }
    for (const QString &productId : std::as_const(order)) {
        const std::optional<QJsonObject> product = store.get(QStringLiteral("products"), productId);
        // An unknown product breaks no bound here; addToStock is what refuses it.
        if (!product)
            continue;
        const double held = product->value(u"currentStock").toDouble();
        if (std::abs(toGrams(held + total.value(productId))) <= BodyCheck::Limits::stock)
            continue;
        return QStringLiteral("The stock of %1 would pass %2: it holds %3 and %4 would move")
            .arg(product->value(u"name").toString(),
                 QString::number(BodyCheck::Limits::stock, 'f', 0),
                 QString::number(toGrams(held), 'g', 12),
                 QString::number(toGrams(std::abs(total.value(productId))), 'g', 12));
    }
    return std::nullopt;
}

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
    // A product without the manageInventory field counts as tracked.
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
