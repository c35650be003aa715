#pragma once

#include "features/products/domain/entities/product.h"
#include "features/products/domain/entities/stock_level.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

// The in-stock badge's text: the stock rounded to a whole number, a blank and the unit.
QString stockBadgeText(double currentStock, const QString &unit);
// A price rounded to a whole number (halves away from zero), without separators.
QString wholePriceText(double price);

// One product card of the Products tab's grid, keyed by the product's id. Roles: productId,
// name, sku, categoryName, price (whole rupees as text), stockLevel ("out", "low", "in", by
// stockLevelOf),
// stockText (the in-stock label) and imageUrl (empty when none). It keeps only what the card
// shows (its texts share the product's strings): the grid holds a row for every product loaded.
struct ProductCardRow
{
    QString id;
    QString name;
    QString sku;
    QString categoryName;
    QString unit;
    QString imageUrl;
    double price = 0;
    double currentStock = 0;
    double lowStockThreshold = 0;

    static ProductCardRow of(const Product &product);
    QString key() const { return id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const ProductCardRow &) const = default;
};
