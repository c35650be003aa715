#pragma once

#include <QString>

class DemoStore;

// The stock rules the catalogue endpoints share, and stock changes that come from outside them.
namespace CatalogueStock {

// Stocks are kept to the gram (three decimals): two figures that round alike are the same stock.
bool sameStock(double left, double right);

// Lowers a product's stock by a sold quantity (fractional for loose goods). False when there
// is no such product or the change was not saved. Stock may go below zero, as a sale of goods
// the count missed does.
bool lowerStock(DemoStore &store, const QString &productId, double quantity);
// Puts a returned quantity back. False as for lowerStock.
bool raiseStock(DemoStore &store, const QString &productId, double quantity);

} // namespace CatalogueStock
