/*
 * Builds the portal's answers from the demo store and books its checkouts. Order figures start
 * from the user's customer record ids: bookedFor() picks the orders booked for them, countedFor()
 * narrows these to the ones that count as sales, and the shop list, dashboard and profile add up
 * that narrower list. checkout() checks the body and prices its lines from the catalogue first;
 * only then, inside one changeTogether() call, does it find or create the customer record, place
 * the order and add the address. Its answer has the same shape as the rows of ordersOf().
 */
#include "portal/customer_portal.h"

#include "customers/customer_book.h"
#include "demo_store.h"
#include "envelope.h"
#include "orders/order_ledger.h"
#include "orders/order_sales.h"
#include "portal/portal_customer.h"
#include "validation/body_check.h"

#include <QDateTime>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace CustomerPortalDetail {

const QString shopRecords = u"shops"_s;
const QString productRecords = u"products"_s;
constexpr double nearbyKm = 3.0;

// The colour follows from the id alone, so a shop has the same one in every answer. Id 1 gives
// index 0, id 6 index 5 and id 7 index 0 again. An id that is not a number reads as 0 and is
// raised to 1, which also keeps the index from going negative.
quint32 colourOf(const QString &shopId)
{
    static const quint32 palette[] = {0xFF6366F1, 0xFF22C55E, 0xFFF97316,
                                      0xFF06B6D4, 0xFFA78BFA, 0xFFEC4899};
    const qint64 number = std::max<qint64>(1, shopId.toLongLong());
    return palette[(number - 1) % std::size(palette)];
}

// Blank parts are dropped before joining, so an address without a city ends without a stray comma:
// "5 Hill Road " and "" give "5 Hill Road".
QString joined(const QStringList &parts)
{
    QStringList kept;
    for (const QString &part : parts) {
        if (!part.trimmed().isEmpty())
            kept.append(part.trimmed());
    }
    return kept.join(u", "_s);
}

// A refusal that says its reason in the message, with the field it concerns.
DevResponse refusedCheckout(const QString &field, const QString &reason)
{
    return Envelope::error(422, reason, {{field, reason}});
}

// A boolean isActive decides alone; status is read only when there is none. A shop with neither
// field is open, since the missing status defaults to ACTIVE.
bool isOpen(const QJsonObject &shop)
{
    const QJsonValue flag = shop.value(u"isActive");
    return flag.isBool() ? flag.toBool() : shop.value(u"status").toString(u"ACTIVE"_s) == u"ACTIVE";
}

// A category that is not in the store becomes "Others". spendingFigures() tallies by this name, so
// all such lines fall into one row.
QString categoryName(const DemoStore &store, const QJsonValue &categoryId)
{
    const auto category = store.get(u"categories"_s, DemoStore::idText(categoryId));
    return category ? category->value(u"name").toString() : u"Others"_s;
}

// Compares in lower case, so a stored "UPI" gives "upi". A missing or unknown type is shown as
// cash, which keeps the payment breakdown to these five keys.
QString paymentMethodOf(const QJsonObject &order)
{
    static const QSet<QString> known = {u"cash"_s, u"upi"_s, u"card"_s, u"credit"_s, u"split"_s};
    const QString method = order.value(u"paymentType").toString().toLower();
    return known.contains(method) ? method : u"cash"_s;
}

// A pending order is out for delivery as soon as it has a delivery person. Any status not tested
// here, a missing one included, ends as delivered, so a new ledger status needs its own case.
QString statusOf(const QJsonObject &order)
{
    const QString status = order.value(u"status").toString();
    if (status == u"CANCELLED" || status == u"RETURNED")
        return u"cancelled"_s;
    if (status == u"PENDING")
        return DemoStore::idText(order.value(u"deliveryBoyId")).isEmpty() ? u"pending"_s
                                                                          : u"outForDelivery"_s;
    return u"delivered"_s;
}

// If the shop is no longer stored, its fields read as undefined and QJsonObject leaves out
// shopName, while shopAddress becomes empty. The colour still comes out, as it needs only the id.
QJsonObject portalOrder(const DemoStore &store, const QJsonObject &order)
{
    const QString shopId = DemoStore::idText(order.value(u"shopId"));
    const QJsonObject shop = store.get(shopRecords, shopId).value_or(QJsonObject());
    QJsonArray items;
    for (const QJsonValue &value : order.value(u"product").toArray()) {
        const QJsonObject line = value.toObject();
        items.append(QJsonObject{{u"productId"_s, DemoStore::idText(line.value(u"id"))},
                                 {u"name"_s, line.value(u"productName")},
                                 {u"quantity"_s, line.value(u"quantity")},
                                 {u"unit"_s, line.value(u"unit")},
                                 {u"unitPrice"_s, line.value(u"amount")},
                                 {u"lineTotal"_s, line.value(u"lineTotal")}});
    }
    QString address = order.value(u"deliveryAddress").toString();
    // Orders without an address of their own show the one on the customer record as it is now, not
    // as it was when the order was booked.
    if (address.isEmpty()) {
        const auto customer =
            store.get(CustomerBook::collection, DemoStore::idText(order.value(u"customerId")));
        if (customer)
            address = joined(
                {customer->value(u"address").toString(), customer->value(u"city").toString()});
    }
    // The colour is widened to qint64 because its top bit is set: as a 32-bit int it would go out
    // negative.
    return {{u"id"_s, DemoStore::idText(order.value(u"id"))},
            {u"orderNumber"_s, order.value(u"invoiceNumber")},
            {u"shopId"_s, shopId},
            {u"shopName"_s, shop.value(u"name")},
            {u"shopAddress"_s,
             joined({shop.value(u"address").toString(), shop.value(u"city").toString()})},
            {u"shopColorValue"_s, qint64(colourOf(shopId))},
            {u"items"_s, items},
            {u"subtotal"_s, order.value(u"orderAmount")},
            {u"gst"_s, order.value(u"gstAmount")},
            {u"total"_s, order.value(u"grandTotal")},
            {u"paymentMethod"_s, paymentMethodOf(order)},
            {u"status"_s, statusOf(order)},
            {u"createdAt"_s, order.value(u"createdAt")},
            {u"deliveryAddress"_s, address}};
}

// The user's booked orders as stored, newest first.
QList<QJsonObject> bookedFor(const DemoStore &store, const QJsonObject &user)
{
    const QStringList records = PortalCustomer::recordIdsOf(store, user);
    QList<QJsonObject> orders;
    if (records.isEmpty())
        return orders;
    for (const QJsonValue &value : store.list(OrderLedger::collection)) {
        const QJsonObject order = value.toObject();
        if (records.contains(DemoStore::idText(order.value(u"customerId"))))
            orders.append(order);
    }
    // The stable sort leaves orders booked at the same moment in the store's order, so the list
    // does not shuffle between calls.
    std::stable_sort(orders.begin(), orders.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return OrderSales::bookedAt(a) > OrderSales::bookedAt(b);
    });
    return orders;
}

// Keeps the newest-first order of bookedFor(). Sums belong on this list; ordersOf() uses the wider
// one, so the user still sees orders that add nothing to the figures.
QList<QJsonObject> countedFor(const DemoStore &store, const QJsonObject &user)
{
    QList<QJsonObject> counted;
    for (const QJsonObject &order : bookedFor(store, user)) {
        if (OrderSales::counts(order))
            counted.append(order);
    }
    return counted;
}

double totalOf(const QList<QJsonObject> &orders)
{
    double total = 0;
    for (const QJsonObject &order : orders)
        total += order.value(u"grandTotal").toDouble();
    return OrderSales::roundedRupees(total);
}

// Amounts gathered under a key, largest first.
struct Tally
{
    QString key;
    double amount = 0;
    // Orders for shops and payment methods, order lines for products; the category tally leaves it
    // at 0.
    int count = 0;
};

// QMap hands its values over in key order and the sort is stable, so equal amounts stay sorted by
// key. Keys are text: shop "10" comes before shop "2".
QList<Tally> largestFirst(const QMap<QString, Tally> &tallies)
{
    QList<Tally> rows = tallies.values();
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Tally &a, const Tally &b) { return a.amount > b.amount; });
    return rows;
}

// One decimal: 1 of 3 becomes 333.33, rounds to 333 and gives 33.3. A whole of 0 gives 0 instead
// of dividing by it. As each share is rounded alone, a column may not add up to exactly 100.
double percentOf(double part, double whole)
{
    return whole > 0 ? std::round(part / whole * 1000) / 10 : 0;
}

// Seven points, oldest first and today last. A day without orders still gets its point with amount
// 0, so the chart has no gaps. The day names are fixed to English, whatever the machine's locale.
QJsonArray chartPoints(const QList<QJsonObject> &orders)
{
    const QLocale english(QLocale::English);
    const QDate today = OrderSales::shopNow().date();
    QJsonArray days;
    for (int back = 6; back >= 0; --back) {
        const QDate day = today.addDays(-back);
        double amount = 0;
        for (const QJsonObject &order : orders) {
            if (OrderSales::bookedAt(order).date() == day)
                amount += order.value(u"grandTotal").toDouble();
        }
        days.append(
            QJsonObject{{u"label"_s, english.dayName(day.dayOfWeek(), QLocale::ShortFormat)},
                        {u"amount"_s, OrderSales::roundedRupees(amount)}});
    }
    return days;
}

// Six points, this month last. Counting back from the 1st crosses the year by itself: in March,
// back = 5 gives October of the year before. The year is compared as well as the month, or orders
// from the same month of earlier years would be added in.
QJsonArray monthPoints(const QList<QJsonObject> &orders)
{
    const QLocale english(QLocale::English);
    const QDate now = OrderSales::shopNow().date();
    const QDate thisMonth(now.year(), now.month(), 1);
    QJsonArray months;
    for (int back = 5; back >= 0; --back) {
        const QDate first = thisMonth.addMonths(-back);
        double amount = 0;
        for (const QJsonObject &order : orders) {
            const QDate day = OrderSales::bookedAt(order).date();
            if (day.year() == first.year() && day.month() == first.month())
                amount += order.value(u"grandTotal").toDouble();
        }
        months.append(
            QJsonObject{{u"label"_s, english.monthName(first.month(), QLocale::ShortFormat)},
                        {u"amount"_s, OrderSales::roundedRupees(amount)}});
    }
    return months;
}

// Gathers all tallies in one walk over the orders. Shops and payment methods add up grand totals,
// categories and products add up line totals, so each share needs its own whole: categories are
// measured against linesTotal and payments against total. Mixing the two would skew the
// percentages wherever an order's grand total differs from the sum of its lines.
QJsonObject spendingFigures(const DemoStore &store, const QList<QJsonObject> &orders)
{
    static const quint32 categoryColours[] = {0xFF6366F1, 0xFF22C55E, 0xFFF97316,
                                              0xFFA78BFA, 0xFF06B6D4, 0xFFEC4899};
    const double total = totalOf(orders);
    QMap<QString, Tally> categories;
    QMap<QString, Tally> payments;
    QMap<QString, Tally> shops;
    QMap<QString, Tally> products;
    QHash<QString, QJsonObject> productLines;
    double linesTotal = 0;
    for (const QJsonObject &order : orders) {
        const double grandTotal = order.value(u"grandTotal").toDouble();
        Tally &payment = payments[paymentMethodOf(order)];
        payment.key = paymentMethodOf(order);
        payment.amount += grandTotal;
        ++payment.count;
        const QString shopId = DemoStore::idText(order.value(u"shopId"));
        Tally &shop = shops[shopId];
        shop.key = shopId;
        shop.amount += grandTotal;
        ++shop.count;
        for (const QJsonValue &value : order.value(u"product").toArray()) {
            const QJsonObject line = value.toObject();
            const double lineTotal = line.value(u"lineTotal").toDouble();
            const QString category = categoryName(store, line.value(u"categoryId"));
            categories[category].key = category;
            categories[category].amount += lineTotal;
            linesTotal += lineTotal;
            const QString productId = DemoStore::idText(line.value(u"id"));
            products[productId].key = productId;
            products[productId].amount += lineTotal;
            // Counts lines, not units: a line with quantity 5 adds 1, and two lines of one product
            // in the same order add 2.
            ++products[productId].count;
            productLines.insert(productId, line);
        }
    }

    QJsonArray categoryRows;
    int rank = 0;
    for (const Tally &row : largestFirst(categories)) {
        categoryRows.append(QJsonObject{
            {u"category"_s, row.key},
            {u"amount"_s, OrderSales::roundedRupees(row.amount)},
            {u"percent"_s, percentOf(row.amount, linesTotal)},
            {u"colorValue"_s, qint64(categoryColours[rank++ % std::size(categoryColours)])}});
    }
    QJsonArray paymentRows;
    for (const Tally &row : largestFirst(payments)) {
        paymentRows.append(QJsonObject{{u"method"_s, row.key},
                                       {u"amount"_s, OrderSales::roundedRupees(row.amount)},
                                       {u"percent"_s, percentOf(row.amount, total)},
                                       {u"orderCount"_s, row.count}});
    }
    QJsonArray shopRows;
    // The sort must come before the cut to five. mid() returns what there is when fewer shops were
    // used.
    for (const Tally &row : largestFirst(shops).mid(0, 5)) {
        const QJsonObject shop = store.get(shopRecords, row.key).value_or(QJsonObject());
        shopRows.append(QJsonObject{{u"shopId"_s, row.key},
                                    {u"name"_s, shop.value(u"name")},
                                    {u"address"_s, joined({shop.value(u"address").toString(),
                                                           shop.value(u"city").toString()})},
                                    {u"totalSpent"_s, OrderSales::roundedRupees(row.amount)},
                                    {u"orderCount"_s, row.count},
                                    {u"colorValue"_s, qint64(colourOf(row.key))}});
    }
    QJsonArray productRows;
    for (const Tally &row : largestFirst(products).mid(0, 5)) {
        const QJsonObject line = productLines.value(row.key);
        productRows.append(
            QJsonObject{{u"productId"_s, row.key},
                        {u"name"_s, line.value(u"productName")},
                        {u"category"_s, categoryName(store, line.value(u"categoryId"))},
                        {u"totalSpent"_s, OrderSales::roundedRupees(row.amount)},
                        {u"timesBought"_s, row.count}});
    }
    return {{u"totalSpent"_s, total},
            {u"totalOrders"_s, orders.size()},
            {u"averageOrderValue"_s,
             orders.isEmpty() ? 0 : OrderSales::roundedRupees(total / orders.size())},
            {u"weeklySpending"_s, chartPoints(orders)},
            {u"monthlySpending"_s, monthPoints(orders)},
            {u"categorySpending"_s, categoryRows},
            {u"paymentBreakdown"_s, paymentRows},
            {u"topShops"_s, shopRows},
            {u"topProducts"_s, productRows}};
}

QJsonObject portalProduct(const DemoStore &store, const QJsonObject &product)
{
    QJsonObject row{{u"id"_s, DemoStore::idText(product.value(u"id"))},
                    {u"name"_s, product.value(u"name")},
                    {u"category"_s, categoryName(store, product.value(u"categoryId"))},
                    {u"price"_s, PortalCustomer::priceOf(product)},
                    {u"unit"_s, product.value(u"unit")},
                    {u"stock"_s, product.value(u"currentStock").toDouble()},
                    {u"gstRate"_s, product.value(u"gstRate").toDouble()}};
    // A product whose stock is not tracked is listed with at least 1: a stored 0 becomes 1, a
    // stored 40 stays 40. Without the flag a product counts as tracked and shows its stock as
    // stored.
    if (!product.value(u"manageInventory").toBool(true))
        row.insert(u"stock"_s, std::max(1.0, product.value(u"currentStock").toDouble()));
    const QString description = product.value(u"description").toString();
    if (!description.isEmpty())
        row.insert(u"description"_s, description);
    return row;
}

// A checkout body's lines, priced from the catalogue: the ledger's product lines, or the
// answer that refuses them.
struct CheckoutLines
{
    // When refusal is set this may hold the lines that came before the refused one and total is
    // still 0, so refusal has to be tested first.
    QJsonArray ledgerLines;
    double total = 0;
    std::optional<DevResponse> refusal;
};

// Prices each item from the catalogue; the request's unitPrice is only compared, never booked. The
// first bad item ends the walk with a 422, whereas changed prices are collected to the end. A body
// with both faults therefore gets the 422, and a 409 names every changed product at once.
CheckoutLines checkoutLines(const DemoStore &store, const QString &shopId, const QJsonArray &items)
{
    CheckoutLines lines;
    if (items.isEmpty()) {
        lines.refusal = refusedCheckout(u"items"_s, u"At least one item is needed"_s);
        return lines;
    }
    if (items.size() > BodyCheck::Limits::lines) {
        lines.refusal =
            refusedCheckout(u"items"_s, u"At most %1 items"_s.arg(BodyCheck::Limits::lines));
        return lines;
    }
    double subtotal = 0;
    double tax = 0;
    QStringList changed;
    for (const QJsonValue &value : items) {
        const QJsonObject item = value.toObject();
        const QString productId = DemoStore::idText(item.value(u"productId"));
        const auto product = store.get(productRecords, productId);
        // A product of another shop is refused just like an unknown one, so one order cannot mix
        // the catalogues of two shops.
        if (!product || DemoStore::idText(product->value(u"shopId")) != shopId) {
            lines.refusal =
                refusedCheckout(u"items"_s, u"This shop does not sell product %1"_s.arg(productId));
            return lines;
        }
        QString refusal;
        const double quantity =
            BodyCheck::number(
                item.value(u"quantity"),
                BodyCheck::forUnit(BodyCheck::quantity, product->value(u"unit").toString()),
                &refusal)
                .value_or(0);
        // A value that BodyCheck::number() does not accept becomes 0 through value_or(), so this
        // one test catches it together with a plain 0 or a negative number. The refusal text tells
        // the cases apart for the message.
        if (quantity <= 0) {
            const QString name = product->value(u"name").toString();
            lines.refusal = refusedCheckout(
                u"items"_s, refusal.isEmpty() ? u"The quantity of %1 must be above 0"_s.arg(name)
                                              : u"The quantity of %1: %2"_s.arg(name, refusal));
            return lines;
        }
        const double price = PortalCustomer::priceOf(*product);
        // The tolerance absorbs floating-point noise: against a price of 50, a sent 49.998 passes
        // and 49.99 counts as changed. A unitPrice that is missing or not a number counts as
        // changed too.
        if (!item.value(u"unitPrice").isDouble() ||
            std::abs(item.value(u"unitPrice").toDouble() - price) >= 0.005)
            changed.append(product->value(u"name").toString());
        subtotal += price * quantity;
        tax += price * quantity * product->value(u"gstRate").toDouble() / 100;
        lines.ledgerLines.append(
            QJsonObject{{u"id"_s, productId}, {u"amount"_s, price}, {u"quantity"_s, quantity}});
    }
    if (!changed.isEmpty()) {
        lines.refusal = Envelope::error(
            409, u"The price of %1 has changed; open the shop again"_s.arg(changed.join(u", "_s)));
        return lines;
    }
    // Tax is added on top of the price: price 50, quantity 2 and gstRate 18 give 100 and 18, so
    // 118. checkout() sends this total as the received amount, so it must stay in step with how
    // the ledger prices the same lines.
    lines.total = OrderSales::roundedRupees(OrderSales::roundedRupees(subtotal) +
                                            OrderSales::roundedRupees(tax));
    return lines;
}

} // namespace CustomerPortalDetail

using namespace CustomerPortalDetail;

namespace CustomerPortal {

QJsonArray ordersOf(const DemoStore &store, const QJsonObject &user)
{
    QJsonArray rows;
    for (const QJsonObject &order : bookedFor(store, user))
        rows.append(portalOrder(store, order));
    return rows;
}

// Orders and home are read once before the loop, as neither depends on the shop. A filter other
// than "nearby" or "purchased" keeps every shop.
QJsonArray shopsFor(const DemoStore &store, const QJsonObject &user, const QString &filter)
{
    const QList<QJsonObject> counted = countedFor(store, user);
    const std::optional<PortalCustomer::Point> home = PortalCustomer::homeOf(store, user);
    QJsonArray rows;
    for (const QJsonValue &value : store.list(shopRecords)) {
        const QJsonObject shop = value.toObject();
        const QString id = DemoStore::idText(shop.value(u"id"));
        double spent = 0;
        int count = 0;
        for (const QJsonObject &order : counted) {
            if (DemoStore::idText(order.value(u"shopId")) == id) {
                spent += order.value(u"grandTotal").toDouble();
                ++count;
            }
        }
        const std::optional<double> distance = PortalCustomer::distanceKm(home, shop);
        // A shop whose distance is unknown is never nearby. The test uses the exact distance while
        // the row shows a rounded one: 3.04 km is left out here, though in the full list it reads
        // 3.0.
        if (filter == u"nearby" && !(distance && *distance <= nearbyKm))
            continue;
        if (filter == u"purchased" && count == 0)
            continue;
        rows.append(QJsonObject{
            {u"id"_s, id},
            {u"name"_s, shop.value(u"name")},
            {u"address"_s,
             joined({shop.value(u"address").toString(), shop.value(u"city").toString()})},
            {u"phone"_s, shop.value(u"phone")},
            {u"distanceKm"_s,
             distance ? QJsonValue(std::round(*distance * 10) / 10) : QJsonValue()},
            {u"hasPurchased"_s, count > 0},
            {u"totalSpent"_s, OrderSales::roundedRupees(spent)},
            {u"orderCount"_s, count},
            {u"colorValue"_s, qint64(colourOf(id))},
            {u"isOpen"_s, isOpen(shop)},
            {u"category"_s, shop.value(u"category").toString(u"Grocery"_s)}});
    }
    return rows;
}

// The shop is looked up first so that an unknown shop (no value) differs from a shop with nothing
// to sell (an empty array).
std::optional<QJsonArray> productsOf(const DemoStore &store, const QString &shopId)
{
    if (!store.get(shopRecords, shopId))
        return std::nullopt;
    QJsonArray rows;
    for (const QJsonValue &value : store.list(productRecords)) {
        const QJsonObject product = value.toObject();
        if (DemoStore::idText(product.value(u"shopId")) == shopId)
            rows.append(portalProduct(store, product));
    }
    return rows;
}

QJsonObject dashboardOf(const DemoStore &store, const QJsonObject &user)
{
    return spendingFigures(store, countedFor(store, user));
}

// Name, email and phone come from the user, the address fields from the home customer record, and
// these are empty strings when there is none. The customerId sent out is the user's own id, not
// that of a customer record.
QJsonObject profileOf(const DemoStore &store, const QJsonObject &user)
{
    const std::optional<QJsonObject> record = PortalCustomer::homeRecordOf(store, user);
    const QList<QJsonObject> counted = countedFor(store, user);
    const auto field = [&](QStringView key) {
        return record ? record->value(key).toString() : QString();
    };
    return {{u"customerId"_s, DemoStore::idText(user.value(u"id"))},
            {u"name"_s, user.value(u"name")},
            {u"email"_s, user.value(u"email")},
            {u"phone"_s, user.value(u"phone")},
            {u"addressLine"_s, field(u"address")},
            {u"city"_s, field(u"city")},
            {u"pincode"_s, field(u"pincode")},
            {u"memberSince"_s, user.value(u"createdAt")},
            {u"totalOrders"_s, counted.size()},
            {u"lifetimeSpend"_s, totalOf(counted)}};
}

// Every check on the body returns before changeTogether(), so a body refused by them writes
// nothing, not even a customer record. The shop is settled first because pricing the lines depends
// on it. The payment type must be exactly "cod" or "online"; the ledger gets these as cash and
// upi, and the portal later shows them so.
DevResponse checkout(DemoStore &store, const QJsonObject &user, const IdempotencyKey &key,
                     const QJsonObject &body)
{
    const QString shopId = DemoStore::idText(body.value(u"shopId"));
    const auto shop = shopId.isEmpty() ? std::nullopt : store.get(shopRecords, shopId);
    if (!shop)
        return refusedCheckout(u"shopId"_s, u"Unknown shop"_s);
    if (!isOpen(*shop))
        return refusedCheckout(u"shopId"_s,
                               u"%1 takes no orders now"_s.arg(shop->value(u"name").toString()));
    const QString payment = body.value(u"paymentType").toString();
    if (payment != u"cod" && payment != u"online")
        return refusedCheckout(u"paymentType"_s, u"Unknown payment type"_s);
    const QString address = body.value(u"deliveryAddress").toString().trimmed();
    if (QJsonObject errors; !BodyCheck::textsWithin(body, &errors))
        return Envelope::validationFailed(errors);
    if (address.isEmpty())
        return refusedCheckout(u"deliveryAddress"_s, u"A delivery address is needed"_s);
    const CheckoutLines lines = checkoutLines(store, shopId, body.value(u"items").toArray());
    if (lines.refusal)
        return *lines.refusal;

    // The customer's record in this shop, the order and its address are one write.
    DevResponse answer;
    // Filled only on the last step before the callback returns true, so an empty object afterwards
    // means that some step gave up.
    QJsonObject placed;
    store.changeTogether([&] {
        // Must come before the order is placed, since the order carries this record's id.
        const std::optional<QJsonObject> record = PortalCustomer::recordIn(store, user, shopId);
        if (!record) {
            answer = Envelope::error(500, u"The customer could not be saved"_s);
            return false;
        }
        // Cash on delivery is booked as paid in cash: the stand-in does not follow the collection.
        answer =
            OrderLedger::place(store, shopId, DemoStore::idText(user.value(u"id")), key,
                               {{u"product"_s, lines.ledgerLines},
                                {u"customerId"_s, record->value(u"id")},
                                {u"paymentType"_s, payment == u"online" ? u"upi"_s : u"cash"_s},
                                {u"recievedAmount"_s, lines.total},
                                {u"discountAmount"_s, 0},
                                {u"roundoffAmount"_s, 0},
                                {u"orderType"_s, u"DELIVERY"_s}});
        const QString orderId =
            DemoStore::idText(answer.body.value(u"data").toObject().value(u"id"));
        // The ledger's own refusal, such as one for missing stock, stays in answer and is passed
        // on below.
        if (answer.status != 201 || orderId.isEmpty())
            return false;
        // The address and channel are added after placing because the order's id is known only
        // then. The updated order is what the answer is built from.
        const auto order =
            store.update(OrderLedger::collection, orderId,
                         {{u"deliveryAddress"_s, address}, {u"channel"_s, u"PORTAL"_s}});
        if (!order)
            return false;
        placed = *order;
        return true;
    });
    // If the ledger placed the order but its address could not be added, answer still holds a 201.
    // Passing that on would report success, so only a status of 400 or more is returned as it is
    // and the rest become a 500.
    if (placed.isEmpty())
        return answer.status >= 400 ? answer
                                    : Envelope::error(500, u"The order could not be saved"_s);
    return Envelope::created(portalOrder(store, placed), u"Order placed"_s);
}

} // namespace CustomerPortal
