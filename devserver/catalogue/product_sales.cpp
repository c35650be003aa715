/*
 * Keeps the sales figures stored on product records in step with the orders, in two ways.
 * addSale() reads a product's stored figures, adds an order's lines and writes them back; it does
 * not check whether the order counts, so that is up to the caller. recount() sums from zero over
 * the shop's orders that OrderSales::counts() accepts and replaces what was stored. Both work
 * through Sold, which holds plain sums and rounds them when figures() turns them into fields.
 */
#include "catalogue/product_sales.h"

#include "catalogue/catalogue_stock.h"
#include "demo_store.h"
#include "orders/order_ledger.h"
#include "orders/order_sales.h"

#include <QHash>
#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace ProductSalesDetail {

const QString products = QStringLiteral("products");

struct Sold
{
    double units = 0;
    double revenue = 0;
    QString lastAt; // ISO text: later texts are later times

    // An empty `lastAt` sorts before any other text, so the first sale sets it, and an older order
    // added later does not move it back.
    void add(const QJsonObject &line, const QString &at)
    {
        units += line.value(u"quantity").toDouble();
        revenue += line.value(u"lineTotal").toDouble();
        lastAt = std::max(lastAt, at);
    }

    // Revenue is compared as it would be stored, after rounding, so the tiny drift of adding
    // doubles does not count as a change.
    bool sameAs(const Sold &other) const
    {
        return CatalogueStock::sameStock(units, other.units) &&
               OrderSales::roundedRupees(revenue) == OrderSales::roundedRupees(other.revenue) &&
               lastAt == other.lastAt;
    }

    QJsonObject figures() const
    {
        // Adding 0.0 turns a negative zero into a plain 0. `totalSold` is rounded from the kept
        // units: 2.5 kg gives 3.
        const double kept = CatalogueStock::toGrams(units) + 0.0;
        return {
            {QStringLiteral("unitsSold"), kept},
            {QStringLiteral("totalSold"), qint64(std::llround(kept))},
            {QStringLiteral("revenueGenerated"), OrderSales::roundedRupees(revenue) + 0.0},
            {QStringLiteral("lastSoldDate"), lastAt.isEmpty() ? QJsonValue() : QJsonValue(lastAt)}};
    }
};

// A product without a numeric `unitsSold` starts from its whole `totalSold`; a null `lastSoldDate`
// reads as an empty text.
Sold soldOf(const QJsonObject &product)
{
    const QJsonValue units = product.value(u"unitsSold");
    return {.units = units.isDouble() ? units.toDouble() : product.value(u"totalSold").toDouble(),
            .revenue = product.value(u"revenueGenerated").toDouble(),
            .lastAt = product.value(u"lastSoldDate").toString()};
}

} // namespace ProductSalesDetail

namespace ProductSales {

void markUnsold(QJsonObject &product)
{
    const QJsonObject figures = ProductSalesDetail::Sold().figures();
    for (auto figure = figures.begin(); figure != figures.end(); ++figure)
        product.insert(figure.key(), figure.value());
}

QSet<QString> productsOf(const QJsonObject &order)
{
    QSet<QString> ids;
    for (const QJsonValue &line : order.value(u"product").toArray())
        ids.insert(DemoStore::idText(line.toObject().value(u"id")));
    return ids;
}

bool addSale(DemoStore &store, const QJsonObject &order)
{
    using namespace ProductSalesDetail;
    const QString at = order.value(u"createdAt").toString();
    for (const QJsonValue &value : order.value(u"product").toArray()) {
        const QJsonObject line = value.toObject();
        const QString id = DemoStore::idText(line.value(u"id"));
        // Read anew for each line: when two lines name the same product, the second adds to what
        // the first has stored.
        const std::optional<QJsonObject> product = store.get(products, id);
        if (!product)
            continue;
        Sold sold = soldOf(*product);
        sold.add(line, at);
        // Earlier lines are already written by now, so false can mean that part of the order was
        // added.
        if (!store.update(products, id, sold.figures()))
            return false;
    }
    return true;
}

bool recount(DemoStore &store, const QString &shopId, const QSet<QString> &productIds)
{
    using namespace ProductSalesDetail;
    const auto ofShop = [&](const QJsonObject &record) {
        return DemoStore::idText(record.value(u"shopId")) == shopId;
    };
    // One pass over the orders gathers the sums of all the products asked for, before any product
    // is written.
    QHash<QString, Sold> sold;
    for (const QJsonValue &value : store.list(OrderLedger::collection)) {
        const QJsonObject order = value.toObject();
        if (!ofShop(order) || !OrderSales::counts(order))
            continue;
        const QString at = order.value(u"createdAt").toString();
        for (const QJsonValue &line : order.value(u"product").toArray()) {
            const QString id = DemoStore::idText(line.toObject().value(u"id"));
            if (productIds.isEmpty() || productIds.contains(id))
                sold[id].add(line.toObject(), at);
        }
    }
    if (productIds.isEmpty())
        return store.updateEach(products, [&](const QJsonObject &product) {
            if (!ofShop(product))
                return QJsonObject();
            // A product with no counted order gets an empty Sold, so cancelling its only order
            // brings it back to zeros and a null date.
            const Sold counted = sold.value(DemoStore::idText(product.value(u"id")));
            return counted.sameAs(soldOf(product)) ? QJsonObject() : counted.figures();
        });
    // A few products: each is written alone rather than every product looked at.
    for (const QString &id : productIds) {
        const std::optional<QJsonObject> product = store.get(products, id);
        // An id that is gone or belongs to another shop is passed over and does not fail the
        // recount.
        if (product && ofShop(*product) && !store.update(products, id, sold.value(id).figures()))
            return false;
    }
    return true;
}

} // namespace ProductSales
