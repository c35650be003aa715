#pragma once

#include <QJsonObject>
#include <QSet>
#include <QString>

class DemoStore;

// What each product has sold, over the orders that stand (booked, delivered or on their way; not
// cancelled or returned): totalSold in whole units (loose goods' kilograms, kept to the gram as
// unitsSold, rounded), revenueGenerated (its lines' totals, before tax, as the product
// performance report counts them) and lastSoldDate (when the latest of those orders was
// booked). A sale adds to them as it is booked; a cancel or a return counts its products again.
namespace ProductSales {

// Gives the product the figures of one that has sold nothing.
void markUnsold(QJsonObject &product);

// The ids of the order's products.
QSet<QString> productsOf(const QJsonObject &order);

// Adds a booked order's lines to its products' figures. Run it inside the booking's change.
bool addSale(DemoStore &store, const QJsonObject &order);

// Counts the figures of the products again from the orders; every product of `shopId` when
// `productIds` is empty. For a cancel, a return and seeded history.
bool recount(DemoStore &store, const QString &shopId, const QSet<QString> &productIds = {});

} // namespace ProductSales
