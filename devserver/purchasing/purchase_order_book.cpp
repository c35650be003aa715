/*
 * Keeps the shops' purchase orders, from placing through receiving to cancelling. Creating checks
 * the body, copies product details onto the lines and stores the order as ORDERED; receiving
 * raises stock and moves it to PARTIAL or RECEIVED; cancelling closes an order that is still open.
 * Receiving and cancelling work on an order the caller has already looked up, and they trust its
 * shop and status as passed in. Creating and receiving carry an idempotency key that is saved in
 * the same grouped change as their result, so a repeated request does not book twice. Orders leave
 * in a presented form without the internal fields.
 */
#include "purchasing/purchase_order_book.h"

#include "catalogue/catalogue_stock.h"
#include "demo_store.h"
#include "envelope.h"
#include "keys/idempotency_keys.h"
#include "purchasing/supplier_book.h"
#include "validation/body_check.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <cmath>

namespace PurchaseOrderBook {

namespace {

constexpr int defaultOrderLimit = 8;
constexpr int maxLines = 999; // line ids are the order id × 1000 + the line's number

QString nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// Rounds to two decimals, halves away from zero: 10.126 becomes 10.13.
double money(double amount)
{
    return std::round(amount * 100) / 100;
}

// Never below 0, even if more was received than ordered. A missing field reads as 0, so a line
// without receivedQty is wholly pending.
double pendingOf(const QJsonObject &line)
{
    return std::max(0.0,
                    line.value(u"quantity").toDouble() - line.value(u"receivedQty").toDouble());
}

// An exact test with no tolerance: 2.9999999 is not whole.
bool isWhole(double value)
{
    return std::floor(value) == value;
}

// The status here is a caption for the timeline, such as "Partially received", and not the code in
// the order's own status field, such as PARTIAL.
QJsonObject event(const QString &status, const QString &description)
{
    return {{QStringLiteral("status"), status},
            {QStringLiteral("date"), nowText()},
            {QStringLiteral("description"), description}};
}

qint64 nextOrderId(const DemoStore &store)
{
    return store.nextId(collection);
}

// The order's lines from the body, each with its product's name, unit and GST rate.
QJsonArray linesOf(const DemoStore &store, const QString &shopId, qint64 orderId,
                   const QJsonValue &items, QJsonObject *errors)
{
    // The first bad item ends the work with an empty list and an "items" error. Callers should go
    // by the errors, which may already hold entries for other fields.
    QJsonArray lines;
    if (!items.isArray() || items.toArray().isEmpty() || items.toArray().size() > maxLines) {
        errors->insert(QStringLiteral("items"), QStringLiteral("Add at least one item"));
        return lines;
    }
    for (const QJsonValue &value : items.toArray()) {
        const QJsonObject item = value.toObject();
        const QString productId = DemoStore::idText(item.value(u"productId"));
        const std::optional<QJsonObject> product = store.get(QStringLiteral("products"), productId);
        // A product of another shop gets the same answer as one that does not exist.
        if (!product || DemoStore::idText(product->value(u"shopId")) != shopId) {
            errors->insert(QStringLiteral("items"), QStringLiteral("Unknown product"));
            return {};
        }
        const QString name = product->value(u"name").toString();
        const QString unit = product->value(u"unit").toString();
        QString refusal;
        const std::optional<double> checkedQuantity =
            BodyCheck::number(item.value(u"quantity"), BodyCheck::purchaseQuantity, &refusal);
        if (!checkedQuantity) {
            errors->insert(QStringLiteral("items"),
                           QStringLiteral("The quantity of %1: %2").arg(name, refusal));
            return {};
        }
        const double quantity = *checkedQuantity;
        if (quantity <= 0) {
            errors->insert(QStringLiteral("items"),
                           QStringLiteral("Enter a quantity above 0 for %1").arg(name));
            return {};
        }
        // Fractions are allowed for measured units only, so 2.5 passes for KG and is refused for a
        // unit outside the measured set.
        if (countedUnit(unit) && !isWhole(quantity)) {
            errors->insert(QStringLiteral("items"),
                           QStringLiteral("%1 is ordered in whole units").arg(name));
            return {};
        }
        const std::optional<double> checkedCost =
            BodyCheck::number(item.value(u"unitCost"), BodyCheck::unitPrice, &refusal);
        // The 0 is only a placeholder; a refused cost returns just below, before it is used.
        const double unitCost = checkedCost.value_or(0);
        if (!checkedCost) {
            errors->insert(QStringLiteral("items"),
                           QStringLiteral("The unit cost of %1: %2").arg(name, refusal));
            return {};
        }
        // The list's size before the append gives the line's number, so the first line of order 12
        // is 12001. Name, unit and GST rate are copies, so later changes to the product leave the
        // order as it was placed. 2.5 units at 36.40 make a total of 91.
        lines.append(QJsonObject{
            {QStringLiteral("id"), orderId * 1000 + lines.size() + 1},
            {QStringLiteral("productId"), product->value(u"id")},
            {QStringLiteral("quantity"), quantity},
            {QStringLiteral("receivedQty"), 0},
            {QStringLiteral("unitCost"), unitCost},
            {QStringLiteral("totalCost"), money(quantity * unitCost)},
            {QStringLiteral("gstRate"), product->value(u"gstRate").toDouble()},
            {QStringLiteral("product"),
             QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("unit"), unit}}},
        });
    }
    return lines;
}

// Reads the copy on the line, so the name is still there after the product has been deleted.
QString productNameOf(const QJsonObject &line)
{
    return line.value(u"product").toObject().value(u"name").toString();
}

// The units of each line of the order that a receipt's "items" name; none with the error when
// an entry names no line of the order or a quantity that is not above 0.
std::optional<QHash<QString, double>> receivedByLine(const QJsonArray &lines,
                                                     const QJsonValue &items, QJsonObject *errors)
{
    // Serves both as the set of valid line ids and as the source of names for the messages.
    QHash<QString, QString> names; // by line id
    for (const QJsonValue &line : lines)
        names.insert(DemoStore::idText(line.toObject().value(u"id")),
                     productNameOf(line.toObject()));
    if (!items.isArray() || items.toArray().isEmpty()) {
        errors->insert(QStringLiteral("items"), QStringLiteral("Enter a quantity to receive"));
        return std::nullopt;
    }
    QHash<QString, double> received;
    for (const QJsonValue &value : items.toArray()) {
        const QJsonObject entry = value.toObject();
        const QString lineId = DemoStore::idText(entry.value(u"purchaseOrderItemId"));
        const QJsonValue qty = entry.value(u"receivedQty");
        if (!names.contains(lineId)) {
            errors->insert(QStringLiteral("items"), QStringLiteral("Unknown order line"));
            return std::nullopt;
        }
        QString refusal;
        const std::optional<double> units =
            BodyCheck::number(qty, BodyCheck::purchaseQuantity, &refusal);
        if (!units) {
            errors->insert(
                QStringLiteral("items"),
                QStringLiteral("The quantity of %1: %2").arg(names.value(lineId), refusal));
            return std::nullopt;
        }
        // Each entry is tested by itself, so a negative one cannot be hidden by a larger one for
        // the same line.
        if (*units <= 0) {
            errors->insert(QStringLiteral("items"), QStringLiteral("Enter a quantity above 0"));
            return std::nullopt;
        }
        // Entries for the same line add up: 3 and 4 count as 7, and the receipt is held against
        // the pending units by that sum.
        received[lineId] += qty.toDouble();
    }
    return received;
}

// Why the line's units cannot go into its product's stock: the product was deleted from the
// order's shop since it was ordered.
std::optional<QString> refusedIntoStock(const DemoStore &store, const QJsonObject &order,
                                        const QJsonObject &line)
{
    const QString name = productNameOf(line);
    const std::optional<QJsonObject> product =
        store.get(QStringLiteral("products"), DemoStore::idText(line.value(u"productId")));
    if (!product ||
        DemoStore::idText(product->value(u"shopId")) != DemoStore::idText(order.value(u"shopId")))
        return QStringLiteral("%1 is no longer in the catalogue and cannot be received").arg(name);
    return std::nullopt;
}

// Shared by a new order and a repeated request, so both get the same kind of answer.
DevResponse createdAnswer(const QJsonObject &order)
{
    return Envelope::created(presented(order), QStringLiteral("Purchase order created"));
}

} // namespace

// Case and outer spaces do not matter, so " kg " is measured. Any unit outside the set, an empty
// one included, is counted and must come in whole numbers.
bool countedUnit(const QString &unit)
{
    static const QSet<QString> measured = {QStringLiteral("KG"),    QStringLiteral("LITER"),
                                           QStringLiteral("LITRE"), QStringLiteral("L"),
                                           QStringLiteral("ML"),    QStringLiteral("METRE"),
                                           QStringLiteral("METER"), QStringLiteral("MITRE")};
    return !measured.contains(unit.trimmed().toUpper());
}

// An order of another shop is reported as absent, so callers cannot tell the two cases apart.
std::optional<QJsonObject> find(const DemoStore &store, const QString &shopId, const QString &id)
{
    const std::optional<QJsonObject> order = store.get(collection, id);
    if (!order || DemoStore::idText(order->value(u"shopId")) != shopId)
        return std::nullopt;
    return order;
}

// Works on a copy, so the stored order keeps the fields removed here. The flat supplier id stays,
// and the supplier's name moves into a nested object beside it.
QJsonObject presented(const QJsonObject &order)
{
    QJsonObject shown = order;
    shown.remove(QStringLiteral("syncId"));
    shown.remove(QStringLiteral("receiptKeys"));
    shown.remove(QStringLiteral("supplierName"));
    shown.insert(QStringLiteral("supplier"),
                 QJsonObject{{QStringLiteral("id"), order.value(u"supplierId")},
                             {QStringLiteral("name"), order.value(u"supplierName")}});
    return shown;
}

DevResponse list(const DemoStore &store, const QString &shopId, const DevRequest &request)
{
    // An empty status means every status, and "partial" works as well as "PARTIAL".
    const QString status = request.queryValue(QStringLiteral("status")).trimmed().toUpper();
    static const QSet<QString> statuses = {QStringLiteral("ORDERED"), QStringLiteral("PARTIAL"),
                                           QStringLiteral("RECEIVED"), QStringLiteral("CANCELLED")};
    if (!status.isEmpty() && !statuses.contains(status))
        return Envelope::validationFailed(
            {{QStringLiteral("status"), QStringLiteral("Unknown status")}});
    const QJsonArray all = store.list(collection);
    QList<qsizetype> matching;
    // Walks from the end, so the orders stored last come first. Only positions are collected, and
    // just the orders on the requested page are turned into their presented form.
    for (qsizetype i = all.size() - 1; i >= 0; --i) {
        const QJsonObject order = all.at(i).toObject();
        if (DemoStore::idText(order.value(u"shopId")) == shopId &&
            (status.isEmpty() || order.value(u"status").toString() == status))
            matching.append(i);
    }
    const int limit = Envelope::pageLimit(request, defaultOrderLimit);
    const int page = Envelope::pageNumber(request);
    QJsonArray shown;
    // Pages count from 1: page 2 with a limit of 8 shows positions 8 to 15. A page past the end is
    // empty but still reports the full count. Widening before the multiplication keeps a large
    // page number from overflowing an int.
    for (qsizetype i = qsizetype(page - 1) * limit;
         i < matching.size() && i < qsizetype(page) * limit; ++i)
        shown.append(presented(all.at(matching.at(i)).toObject()));
    return Envelope::pageOf(shown, matching.size(), page, limit);
}

QJsonObject stats(const DemoStore &store, const QString &shopId)
{
    qint64 total = 0, delivered = 0, pending = 0, cancelled = 0;
    for (const QJsonValue &value : store.list(collection)) {
        const QJsonObject order = value.toObject();
        if (DemoStore::idText(order.value(u"shopId")) != shopId)
            continue;
        const QString status = order.value(u"status").toString();
        ++total;
        // Each comparison adds 0 or 1. Partly received orders count as pending, and a status
        // outside these four would show in the total alone.
        delivered += status == u"RECEIVED";
        pending += status == u"ORDERED" || status == u"PARTIAL";
        cancelled += status == u"CANCELLED";
    }
    return {{QStringLiteral("totalOrders"), total},
            {QStringLiteral("deliveredOrders"), delivered},
            {QStringLiteral("pendingOrders"), pending},
            {QStringLiteral("cancelledOrders"), cancelled}};
}

DevResponse create(DemoStore &store, const QString &shopId, const IdempotencyKey &key,
                   const QJsonObject &body)
{
    const QString syncId = key.key;
    if (syncId.isEmpty())
        return Envelope::validationFailed(
            {{QStringLiteral("syncId"), QStringLiteral("A sync id is required")}});
    // Comes before the checks on the body, so a repeated request gets its first result even if,
    // say, a product has been deleted in the meantime.
    const IdempotencyKeys::Seen seen = IdempotencyKeys::lookup(store, key);
    if (seen.refusal)
        return *seen.refusal;
    // The order is read again, so the repeat shows it as it is now, perhaps already partly
    // received.
    if (seen.resultId) {
        const std::optional<QJsonObject> booked = find(store, shopId, *seen.resultId);
        return booked ? createdAnswer(*booked) : IdempotencyKeys::resultDeleted();
    }

    // Errors in texts, supplier and items are gathered in one object, so a single answer can name
    // them all.
    QJsonObject errors;
    BodyCheck::textsWithin(body, &errors);
    const std::optional<QJsonObject> supplier =
        SupplierBook::find(store, shopId, DemoStore::idText(body.value(u"supplierId")));
    if (!supplier)
        errors.insert(QStringLiteral("supplierId"), QStringLiteral("Please select a supplier"));
    // Taken before the lines are built because their ids derive from it; the record and the
    // remembered key must carry this same id.
    const qint64 orderId = nextOrderId(store);
    const QJsonArray lines = linesOf(store, shopId, orderId, body.value(u"items"), &errors);
    // From here on the supplier is known to exist, since a missing one has put an error in the
    // object.
    if (!errors.isEmpty())
        return Envelope::validationFailed(errors);

    // Tax is summed unrounded and rounded once in the record. A line of 91 at 5 per cent adds
    // 4.55.
    double subtotal = 0, tax = 0;
    for (const QJsonValue &value : lines) {
        const QJsonObject line = value.toObject();
        subtotal += line.value(u"totalCost").toDouble();
        tax += line.value(u"totalCost").toDouble() * line.value(u"gstRate").toDouble() / 100;
    }
    const QString now = nowText();
    // The order number is padded to five digits: id 42 becomes PO-00042, while longer ids are
    // shown in full.
    const QJsonObject record{
        {QStringLiteral("id"), orderId},
        {QStringLiteral("shopId"), shopId.toLongLong()},
        {QStringLiteral("poNumber"), QStringLiteral("PO-%1").arg(orderId, 5, 10, QLatin1Char('0'))},
        {QStringLiteral("supplierId"), supplier->value(u"id")},
        {QStringLiteral("supplierName"), supplier->value(u"name")},
        {QStringLiteral("status"), QStringLiteral("ORDERED")},
        {QStringLiteral("syncId"), syncId},
        {QStringLiteral("expectedAt"), body.value(u"expectedAt").toString()},
        {QStringLiteral("notes"), body.value(u"notes").toString()},
        {QStringLiteral("createdAt"), now},
        {QStringLiteral("items"), lines},
        {QStringLiteral("totalAmount"), money(subtotal)},
        {QStringLiteral("taxAmount"), money(tax)},
        {QStringLiteral("discountAmount"), 0},
        {QStringLiteral("grandTotal"), money(subtotal + tax)},
        {QStringLiteral("timeline"),
         QJsonArray{event(QStringLiteral("Ordered"), QStringLiteral("Order placed"))}},
        {QStringLiteral("receiptKeys"), QJsonArray()},
    };
    std::optional<QJsonObject> stored;
    // The order and its key belong in one group: an order saved without its key would be booked a
    // second time when the request is repeated.
    const bool saved = store.changeTogether([&] {
        stored = store.insert(collection, record);
        return stored && IdempotencyKeys::remember(store, key, QString::number(orderId));
    });
    if (!saved)
        return Envelope::error(500, QStringLiteral("The order could not be saved"));
    return createdAnswer(*stored);
}

DevResponse receive(DemoStore &store, const QJsonObject &order, const IdempotencyKey &receiptKey,
                    const QJsonObject &body)
{
    const IdempotencyKeys::Seen seen = IdempotencyKeys::lookup(store, receiptKey);
    if (seen.refusal)
        return *seen.refusal;
    // Must stay ahead of the status checks. The receipt that completes an order leaves it
    // RECEIVED, so a repeat of it would otherwise get a 409 and not its success answer.
    if (seen.resultId)
        return Envelope::ok(presented(order), QStringLiteral("Items received"));
    const QString status = order.value(u"status").toString();
    if (status == u"CANCELLED")
        return Envelope::error(409, QStringLiteral("A cancelled order cannot be received"));
    if (status == u"RECEIVED")
        return Envelope::error(409, QStringLiteral("This order has been received in full"));

    // A copy that the loop updates line by line. A refusal part of the way through returns before
    // anything has been written.
    QJsonArray lines = order.value(u"items").toArray();
    QJsonObject errors;
    const auto received = receivedByLine(lines, body.value(u"items"), &errors);
    if (!received)
        return Envelope::validationFailed(errors);
    bool allReceived = true;
    QList<QPair<QString, double>> stockIn; // product id and units
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QJsonObject line = lines.at(i).toObject();
        // A line the receipt does not name reads as 0 units and keeps what it had.
        const double units = received->value(DemoStore::idText(line.value(u"id")));
        const double pending = pendingOf(line);
        const QString name = productNameOf(line);
        // Units that count as the same stock as the pending amount pass even when slightly larger,
        // since sums of fractions can drift: 0.1 and 0.2 add up to a little over 0.3.
        if (units > 0 && !CatalogueStock::sameStock(units, pending) && units > pending)
            return Envelope::validationFailed(
                {{QStringLiteral("items"),
                  QStringLiteral("Only %1 of %2 is pending").arg(pending).arg(name)}});
        if (units > 0) {
            if (const std::optional<QString> refusal = refusedIntoStock(store, order, line))
                return Envelope::validationFailed({{QStringLiteral("items"), *refusal}});
            stockIn.append({DemoStore::idText(line.value(u"productId")), units});
        }
        if (units > 0 && countedUnit(line.value(u"product").toObject().value(u"unit").toString()) &&
            !isWhole(units))
            return Envelope::validationFailed(
                {{QStringLiteral("items"),
                  QStringLiteral("%1 is received in whole units").arg(name)}});
        // A receipt that matches the pending amount sets the line to exactly its ordered quantity,
        // so no tiny remainder keeps the order open. With 10 ordered and 4 received, 6 more gives
        // 10, while 5 gives 9.
        const double now = CatalogueStock::sameStock(units, pending)
                               ? line.value(u"quantity").toDouble()
                               : line.value(u"receivedQty").toDouble() + units;
        line.insert(QStringLiteral("receivedQty"), now);
        // Lines outside this receipt count too, so one line still pending anywhere leaves the
        // order PARTIAL.
        allReceived = allReceived && pendingOf(line) <= 0;
        lines[i] = line;
    }
    // A product on two lines takes both into its stock.
    if (const std::optional<QString> refusal = CatalogueStock::beyondBound(store, stockIn))
        return Envelope::validationFailed({{QStringLiteral("items"), *refusal}});
    QJsonArray timeline = order.value(u"timeline").toArray();
    timeline.append(
        allReceived
            ? event(QStringLiteral("Received"), QStringLiteral("All items received"))
            : event(QStringLiteral("Partially received"), QStringLiteral("Some items received")));
    const QString orderId = DemoStore::idText(order.value(u"id"));
    std::optional<QJsonObject> stored;
    // Stock, order and key change in one group, and the first failure ends it with false.
    const bool booked = store.changeTogether([&] {
        for (const QJsonValue &value : lines) {
            const QJsonObject line = value.toObject();
            // Stock rises by this receipt's units and not by the line's receivedQty, which is the
            // running total. After 4 and then 6 units the second receipt adds 6, not 10.
            const double units = received->value(DemoStore::idText(line.value(u"id")));
            if (units > 0 && !CatalogueStock::raiseStock(
                                 store, DemoStore::idText(line.value(u"productId")), units))
                return false;
        }
        stored = store.update(collection, orderId,
                              {{QStringLiteral("items"), lines},
                               {QStringLiteral("status"), allReceived ? QStringLiteral("RECEIVED")
                                                                      : QStringLiteral("PARTIAL")},
                               {QStringLiteral("timeline"), timeline}});
        return stored && IdempotencyKeys::remember(store, receiptKey, orderId);
    });
    if (!booked)
        return Envelope::error(500, QStringLiteral("The receipt could not be saved"));
    return Envelope::ok(presented(*stored), QStringLiteral("Items received"));
}

DevResponse cancel(DemoStore &store, const QJsonObject &order)
{
    const QString status = order.value(u"status").toString();
    // A second cancel is refused here, as CANCELLED is not an open status.
    if (status != u"ORDERED" && status != u"PARTIAL")
        return Envelope::error(409, QStringLiteral("Only an open order can be cancelled"));
    QJsonArray timeline = order.value(u"timeline").toArray();
    timeline.append(event(QStringLiteral("Cancelled"), QStringLiteral("Order cancelled")));
    // Only status and timeline are changed. For a partly received order the received quantities
    // stay on the lines, and the stock they raised is not taken back.
    const std::optional<QJsonObject> stored =
        store.update(collection, DemoStore::idText(order.value(u"id")),
                     {{QStringLiteral("status"), QStringLiteral("CANCELLED")},
                      {QStringLiteral("timeline"), timeline}});
    if (!stored)
        return Envelope::error(500, QStringLiteral("The order could not be cancelled"));
    return Envelope::ok(presented(*stored), QStringLiteral("Purchase order cancelled"));
}

} // namespace PurchaseOrderBook
