/*
 * Builds suppliers and purchase orders for the large shop by arithmetic on a running index, with
 * no clock or random numbers, so the same products give the same data. The entry point stops if
 * the first supplier is already stored, then gathers the shop's products, makes the supplier rows
 * and derives each order from its index, the products and one of those rows. The shop's products
 * must be in the store beforehand. Suppliers are saved before the orders that name them.
 */
#include "purchasing/large_shop_purchases.h"

#include "catalogue/large_shop_seed.h"
#include "demo_store.h"
#include "purchasing/purchase_order_book.h"
#include "purchasing/supplier_book.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <cmath>

namespace LargeShopPurchases {

namespace {

// Every date is an offset from this fixed moment. Orders are 5,400 seconds apart, so the last one,
// index 4999, falls on 8 November 2024 at 19:30 UTC.
const QDateTime seedStart = QDateTime(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC);

const QStringList &tradeWords()
{
    static const QStringList words{
        QStringLiteral("Shree"),   QStringLiteral("Balaji"),    QStringLiteral("Ganesh"),
        QStringLiteral("Laxmi"),   QStringLiteral("Sai"),       QStringLiteral("Om"),
        QStringLiteral("Krishna"), QStringLiteral("Durga"),     QStringLiteral("Mahalaxmi"),
        QStringLiteral("Kisan"),   QStringLiteral("Annapurna"), QStringLiteral("Navkar")};
    return words;
}

const QStringList &tradeKinds()
{
    static const QStringList kinds{
        QStringLiteral("Traders"),    QStringLiteral("Agencies"),    QStringLiteral("Distributors"),
        QStringLiteral("Wholesale"),  QStringLiteral("Foods"),       QStringLiteral("Enterprises"),
        QStringLiteral("Supply Co."), QStringLiteral("Dairy"),       QStringLiteral("Masala"),
        QStringLiteral("Oil Mills"),  QStringLiteral("Provisions"),  QStringLiteral("Stores"),
        QStringLiteral("थोक भंडार"),   QStringLiteral("किराना सप्लाई")};
    return kinds;
}

QJsonObject supplierOf(int index)
{
    // The word changes with each index and the kind after every 12, so index 13 gives "Balaji
    // Agencies 14". The 168 pairs repeat from index 168 on, and the number at the end keeps the
    // names distinct.
    const QString name = tradeWords().at(index % tradeWords().size()) + u' ' +
                         tradeKinds().at((index / tradeWords().size()) % tradeKinds().size()) +
                         u' ' + QString::number(index + 1);
    // The phone step of 7919 gives each supplier its own number; at index 499 it adds 3,951,581,
    // well below the modulus.
    return {
        {QStringLiteral("id"), firstSupplierId + index},
        {QStringLiteral("shopId"), LargeShopSeed::shopId},
        {QStringLiteral("name"), name},
        {QStringLiteral("phone"), QString::number(9700000000LL + index * 7919LL % 99999999LL)},
        {QStringLiteral("email"), QString()},
        {QStringLiteral("gstin"), QString()},
        {QStringLiteral("company"), QString()},
        {QStringLiteral("address"), QStringLiteral("Market Yard, Gate %1").arg(index % 9 + 1)},
        {QStringLiteral("pincode"), QStringLiteral("411037")},
        {QStringLiteral("stateId"), 21},
        {QStringLiteral("cityId"), 25},
        {QStringLiteral("notes"), QString()},
        {QStringLiteral("createdAt"), seedStart.addDays(index % 300).toString(Qt::ISODateWithMs)}};
}

// Three in ten ordered, two partly received, four received, one cancelled.
QString statusOf(int index)
{
    // The last digit of the index decides, so 5,000 orders come to 1,500 ordered, 1,000 partial,
    // 2,000 received and 500 cancelled.
    switch (index % 10) {
    case 0:
    case 3:
    case 6:
        return QStringLiteral("ORDERED");
    case 1:
    case 7:
        return QStringLiteral("PARTIAL");
    case 9:
        return QStringLiteral("CANCELLED");
    default:
        return QStringLiteral("RECEIVED");
    }
}

QJsonObject orderOf(int index, const QList<QJsonObject> &products, const QJsonObject &supplier)
{
    const int orderId = firstOrderId + index;
    const QString status = statusOf(index);
    const QString createdAt = seedStart.addSecs(qint64(index) * 5400).toString(Qt::ISODateWithMs);
    QJsonArray lines;
    double subtotal = 0, tax = 0;
    const int lineCount = 1 + index % 4;
    for (int line = 0; line < lineCount; ++line) {
        // The list must not be empty, or the remainder divides by zero. With 1,000 products, index
        // 10 takes positions 70, 201 and 332 for its three lines.
        const QJsonObject &product = products.at((index * 7 + line * 131) % products.size());
        const bool counted = PurchaseOrderBook::countedUnit(product.value(u"unit").toString());
        // Counted goods get 5 to 44 whole units, measured goods 2.5 to 13.75 in steps of 0.75.
        const double quantity =
            counted ? 5 + (index + line) % 40 : 2.5 + ((index + line) % 16) * 0.75;
        // A partial order has its first line in full and half of the others, rounded down: 10.75
        // ordered gives 5 received. Partial orders have odd indexes and so two or four lines,
        // which leaves something pending on each of them.
        const double received = status == u"RECEIVED" ? quantity
                                : status == u"PARTIAL"
                                    ? (line == 0 ? quantity : std::floor(quantity / 2))
                                    : 0;
        // The cost is 80 per cent of the base price, rounded to two decimals: 45.50 becomes 36.40.
        const double unitCost = std::round(product.value(u"basePrice").toDouble() * 80) / 100;
        const double total = std::round(quantity * unitCost * 100) / 100;
        const double gstRate = product.value(u"gstRate").toDouble();
        subtotal += total;
        tax += total * gstRate / 100;
        // Name and unit are copied onto the line because the purchase order book reads them from
        // there when goods are received.
        lines.append(QJsonObject{{QStringLiteral("id"), qint64(orderId) * 1000 + line + 1},
                                 {QStringLiteral("productId"), product.value(u"id")},
                                 {QStringLiteral("quantity"), quantity},
                                 {QStringLiteral("receivedQty"), received},
                                 {QStringLiteral("unitCost"), unitCost},
                                 {QStringLiteral("totalCost"), total},
                                 {QStringLiteral("gstRate"), gstRate},
                                 {QStringLiteral("product"),
                                  QJsonObject{{QStringLiteral("name"), product.value(u"name")},
                                              {QStringLiteral("unit"), product.value(u"unit")}}}});
    }
    QJsonArray timeline{
        QJsonObject{{QStringLiteral("status"), QStringLiteral("Ordered")},
                    {QStringLiteral("date"), createdAt},
                    {QStringLiteral("description"), QStringLiteral("Order placed")}}};
    // An open order keeps the single "Ordered" entry; the others get a second one dated a day
    // after the order.
    if (status != u"ORDERED") {
        const QString caption = status == u"RECEIVED"  ? QStringLiteral("Received")
                                : status == u"PARTIAL" ? QStringLiteral("Partially received")
                                                       : QStringLiteral("Cancelled");
        timeline.append(QJsonObject{
            {QStringLiteral("status"), caption},
            {QStringLiteral("date"),
             seedStart.addSecs(qint64(index) * 5400 + 86400).toString(Qt::ISODateWithMs)}});
    }
    return {{QStringLiteral("id"), orderId},
            {QStringLiteral("shopId"), LargeShopSeed::shopId},
            {QStringLiteral("poNumber"), QStringLiteral("PO-%1").arg(orderId)},
            {QStringLiteral("supplierId"), supplier.value(u"id")},
            {QStringLiteral("supplierName"), supplier.value(u"name")},
            {QStringLiteral("status"), status},
            {QStringLiteral("syncId"), QStringLiteral("large-%1").arg(orderId)},
            {QStringLiteral("expectedAt"), createdAt},
            {QStringLiteral("notes"), QString()},
            {QStringLiteral("createdAt"), createdAt},
            {QStringLiteral("items"), lines},
            {QStringLiteral("totalAmount"), std::round(subtotal * 100) / 100},
            {QStringLiteral("taxAmount"), std::round(tax * 100) / 100},
            {QStringLiteral("discountAmount"), 0},
            {QStringLiteral("grandTotal"), std::round((subtotal + tax) * 100) / 100},
            {QStringLiteral("timeline"), timeline},
            {QStringLiteral("receiptKeys"), QJsonArray()}};
}

} // namespace

bool ensure(DemoStore &store)
{
    // The first supplier's record stands for the whole set, so a repeated call adds nothing.
    if (store.get(SupplierBook::collection, QString::number(firstSupplierId)))
        return true;
    QList<QJsonObject> products;
    for (const QJsonValue &value : store.list(QStringLiteral("products"))) {
        // toInteger gives 0 for a shop id kept as text, so only numeric ids can match here.
        if (value.toObject().value(u"shopId").toInteger() == LargeShopSeed::shopId)
            products.append(value.toObject());
    }
    if (products.isEmpty())
        return false;
    QJsonArray suppliers;
    QList<QJsonObject> supplierRows;
    for (int index = 0; index < supplierCount; ++index) {
        supplierRows.append(supplierOf(index));
        suppliers.append(supplierRows.last());
    }
    QJsonArray orders;
    // 37 shares no factor with 500, so each supplier gets exactly ten orders; index 1 goes to row
    // 37. A supplier's orders are 500 indexes apart and therefore share their status and number of
    // lines.
    for (int index = 0; index < orderCount; ++index)
        orders.append(orderOf(index, products, supplierRows.at((index * 37) % supplierCount)));
    return store.insertAll(SupplierBook::collection, suppliers) &&
           store.insertAll(PurchaseOrderBook::collection, orders);
}

} // namespace LargeShopPurchases
