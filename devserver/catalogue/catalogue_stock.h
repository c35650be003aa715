#pragma once

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class DemoStore;

// The stock rules the catalogue endpoints share, and stock changes that come from outside them.
namespace CatalogueStock {

// Stocks are kept to the gram (three decimals): two figures that round alike are the same stock.
double toGrams(double stock);
bool sameStock(double left, double right);

// Whether a product counts as low on stock, for every figure and list that says so (the
// products' count and filter, the home tab's list): a tracked product whose stock is above 0
// and at or below its threshold. Out of stock is not low.
bool isLowStock(bool tracked, double stock, double threshold);
bool isLowStock(const QJsonObject &product);

// Why stock moves (product id and signed change) cannot all be made: the first product whose
// stock after them, its changes added up, would lie beyond the largest stock kept either way,
// named with what it holds; none when every one fits. Every move that adds stock, and a
// transfer's dispatch, asks it before it moves anything (a sale is held by the shortage check).
std::optional<QString> beyondBound(const DemoStore &store,
                                   const QList<QPair<QString, double>> &changes);

// Lowers a product's stock by a sold quantity (fractional for loose goods). False when there
// is no such product, the stock would pass its bound or the change was not saved. Stock may go
// below zero, as a sale of goods the count missed does.
bool lowerStock(DemoStore &store, const QString &productId, double quantity);
// Puts a returned quantity back. False as for lowerStock.
bool raiseStock(DemoStore &store, const QString &productId, double quantity);

} // namespace CatalogueStock
