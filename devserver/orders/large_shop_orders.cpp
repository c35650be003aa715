/*
 * Generates a year of counter sales for the large shop from plain arithmetic on each sale's index,
 * with no random numbers, so the same products and customers give the same books. The shop's
 * records are read once and handed to the sale builder, which the delivery seeding also uses with
 * its own times and higher indexes. Some sales are then taken back through the order state
 * machine. Everything is built in memory first and saved in one change, after which the customers'
 * figures are settled.
 */
#include "orders/large_shop_orders.h"

#include "catalogue/large_shop_seed.h"
#include "customers/customer_figures.h"
#include "customers/large_shop_customers.h"
#include "demo_store.h"
#include "orders/order_ledger.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

namespace LargeShopOrders {

namespace {

// 03:30 UTC is 09:00 in India, which is 5:30 ahead. The date is fixed, so the data does not shift
// with the day it is made on.
const QDateTime yearStart = QDateTime(QDate(2025, 12, 1), QTime(3, 30), Qt::UTC);

double roundedToPaise(double amount)
{
    return std::round(amount * 100) / 100;
}

} // namespace

// The mover for the seeded cancels, deliveries and returns; its id is the same "1" that sale()
// writes as the order's user.
OrderStates::Mover owner()
{
    return {.userId = QStringLiteral("1"), .role = QStringLiteral("SHOP_ADMIN")};
}

// Day 0 is 1 December 2025, so day 31 is 1 January 2026. In UTC each day has 24 hours, so the
// opening stays at 03:30.
QDateTime openingOf(int day)
{
    return yearStart.addDays(day);
}

// Products keep the store's order because sale() picks them by position: another order would give
// other bills. Customers are keyed by id because they are looked up by it.
ShopRecords shopRecords(const DemoStore &store)
{
    const QString shop = QString::number(LargeShopSeed::shopId);
    ShopRecords records;
    for (const QJsonValue &value : store.list(QStringLiteral("products"))) {
        const QJsonObject product = value.toObject();
        if (DemoStore::idText(product.value(u"shopId")) == shop)
            records.products.append(product);
    }
    for (const QJsonValue &value : store.list(QStringLiteral("customers"))) {
        const QJsonObject customer = value.toObject();
        if (DemoStore::idText(customer.value(u"shopId")) == shop)
            records.customers.insert(customer.value(u"id").toInt(), customer);
    }
    return records;
}

// Needs at least one product and an index of 0 or more. The result is a finished sale, paid in
// full; callers change the fields that differ. Without a customer id it is a walk-in sale with a
// null customer.
QJsonObject sale(int index, const QDateTime &when, std::optional<int> customerId,
                 const ShopRecords &records)
{
    const int id = firstOrderId + index;
    const QList<QJsonObject> &products = records.products;
    QJsonArray lines;
    double subtotal = 0;
    double tax = 0;
    // Gives one to four lines: index 5 makes 35 % 4 = 3, so four lines.
    const int lineCount = 1 + (index * 7) % 4;
    for (int k = 0; k < lineCount; ++k) {
        const QJsonObject &product = products.at((index * 131 + k * 977) % products.size());
        const bool loose = product.value(u"unit").toString() == u"KG";
        const double quantity = loose ? 0.25 * (1 + (index + k) % 8) : double(1 + (index + k) % 3);
        const double price = product.value(u"basePrice").toDouble();
        const double lineTotal = roundedToPaise(price * quantity);
        // Adds the unrounded amounts; subtotal and tax are rounded once, after the last line. A
        // price of 200 at a rate of 5 adds 10 of tax per unit.
        subtotal += price * quantity;
        tax += price * quantity * product.value(u"gstRate").toDouble() / 100;
        lines.append(QJsonObject{{QStringLiteral("id"), DemoStore::idText(product.value(u"id"))},
                                 {QStringLiteral("productName"), product.value(u"name")},
                                 {QStringLiteral("unit"), product.value(u"unit")},
                                 {QStringLiteral("categoryId"), product.value(u"categoryId")},
                                 {QStringLiteral("amount"), price},
                                 {QStringLiteral("quantity"), quantity},
                                 {QStringLiteral("lineTotal"), lineTotal}});
    }
    // The bill adds up as printed: the subtotal and the tax, each to the paisa.
    const double total = roundedToPaise(roundedToPaise(subtotal) + roundedToPaise(tax));
    // A customer id missing from the records gives an empty object, and so an empty name, not a
    // failure.
    const QJsonObject customer = customerId ? records.customers.value(*customerId) : QJsonObject();
    const QStringList methods{QStringLiteral("cash"), QStringLiteral("upi"),
                              QStringLiteral("card")};
    // The number in the invoice is one above the index and padded to six digits, so index 0 in
    // shop 3 is INV-3-000001.
    return {{QStringLiteral("id"), id},
            {QStringLiteral("shopId"), LargeShopSeed::shopId},
            {QStringLiteral("invoiceNumber"), QStringLiteral("INV-%1-%2")
                                                  .arg(LargeShopSeed::shopId)
                                                  .arg(index + 1, 6, 10, QLatin1Char('0'))},
            {QStringLiteral("idempotencyKey"), QString()},
            {QStringLiteral("userId"), QStringLiteral("1")},
            {QStringLiteral("customerId"), customerId ? QJsonValue(*customerId) : QJsonValue()},
            {QStringLiteral("customerName"),
             customerId ? customer.value(u"name").toString() : QStringLiteral("Walk-in Customer")},
            {QStringLiteral("orderType"), QStringLiteral("DINE_IN")},
            {QStringLiteral("takeAway"), true},
            {QStringLiteral("status"), QStringLiteral("COMPLETED")},
            {QStringLiteral("paymentType"), methods.at(index % methods.size())},
            {QStringLiteral("paymentStatus"), QStringLiteral("PAID")},
            {QStringLiteral("product"), lines},
            {QStringLiteral("orderAmount"), roundedToPaise(subtotal)},
            {QStringLiteral("gstAmount"), roundedToPaise(tax)},
            {QStringLiteral("roundoffAmount"), 0},
            {QStringLiteral("discountAmount"), 0},
            {QStringLiteral("grandTotal"), total},
            {QStringLiteral("recievedAmount"), total},
            {QStringLiteral("dueAmount"), 0},
            {QStringLiteral("orderTime"), when.toString(Qt::ISODateWithMs)},
            {QStringLiteral("createdAt"), when.toString(Qt::ISODateWithMs)}};
}

bool ensure(DemoStore &store)
{
    // Makes a second run harmless: the first sale is there only if the whole set was saved.
    if (store.get(OrderLedger::collection, QString::number(firstOrderId)))
        return true;
    const ShopRecords records = shopRecords(store);
    if (records.products.isEmpty())
        return false;
    QJsonArray orders;
    // Index 57 is the second sale of day 1: 43200 / 56 gives 771 seconds and 57 % 40 adds 17, so
    // 09:13:08 in India. Multiplying before dividing keeps the rounding from adding up over the
    // day.
    for (int index = 0; index < orderCount; ++index) {
        // 56 sales a day through the shop's opening hours (09:00 to 21:00 in India).
        const QDateTime when =
            openingOf(index / 56).addSecs(qint64(index % 56) * 12 * 3600 / 56 + index % 40);
        // Every third sale, starting with the first, has no customer; the id worked out below is
        // then unused.
        const bool walkIn = index % 3 == 0;
        const int customerId =
            LargeShopCustomers::firstCustomerId + (index * 53) % LargeShopCustomers::customerCount;
        const QJsonObject order =
            sale(index, when, walkIn ? std::nullopt : std::optional(customerId), records);
        // Sales 7, 47, 87 and so on, one in forty, go on to be returned; the others are kept as
        // they are.
        if (index % 40 != 7) {
            orders.append(order);
            continue;
        }
        // Taken back the same day, as the returns route takes a sale back. The shop's stock is
        // what is left after the year, returns included; the sale owed nothing.
        const std::optional<QJsonObject> returned =
            OrderStates::moved(order, OrderStates::Move::takeBack, owner(),
                               QStringLiteral("Damaged pack"), when.addSecs(3 * 3600));
        // Nothing has been written yet, so giving up here leaves the store as it was.
        if (!returned)
            return false;
        orders.append(*returned);
    }
    // The figures are settled after the sales are inserted, because they have to take the new
    // orders in. Either step failing makes the whole change report failure.
    return store.changeTogether([&] {
        return store.insertAll(OrderLedger::collection, orders) &&
               CustomerFigures::settle(store, QString::number(LargeShopSeed::shopId));
    });
}

} // namespace LargeShopOrders
