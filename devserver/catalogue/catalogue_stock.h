#pragma once

#include <QString>

class DemoStore;

// Stock changes that come from outside the catalogue endpoints.
namespace CatalogueStock {

// Lowers a product's stock by a sold quantity (fractional for loose goods). False when there
// is no such product or the change was not saved. Stock may go below zero, as a sale of goods
// the count missed does.
bool lowerStock(DemoStore &store, const QString &productId, double quantity);

} // namespace CatalogueStock
