/*
 * Keeps stock transfers between two shops of one owner as JSON records in the store, and carries
 * them from request to receipt or cancellation. A transfer starts in create, which checks each
 * line against both shops' catalogues and copies the product's details into it. After that, move
 * alone changes its status, taking the allowed change and the acting side from ruleOf. Stock is
 * touched at dispatch, receipt and a cancel in transit, in the same store change as the new
 * status. The reading calls share inScope, which decides what a shop may see, and answers carrying
 * a transfer go through presented.
 */
#include "transfers/transfer_book.h"

#include "auth/request_auth.h"
#include "catalogue/catalogue_stock.h"
#include "demo_store.h"
#include "envelope.h"
#include "validation/body_check.h"

#include <QDateTime>
#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// These are the words kept in a record's "status". They are compared exactly, so a word from a
// request goes through storedStatus first.
const QString requested = QStringLiteral("REQUESTED");
const QString approved = QStringLiteral("APPROVED");
const QString inTransit = QStringLiteral("IN_TRANSIT");
const QString received = QStringLiteral("RECEIVED");
const QString cancelled = QStringLiteral("CANCELLED");

// UTC text of one fixed shape, so comparing two of them as strings also orders them in time; the
// newest-first sort depends on that.
QString nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// Records hold shop ids as numbers while calls carry them as text, so ids are compared in this one
// text form.
QString idOf(const QJsonObject &record, QStringView key)
{
    return DemoStore::idText(record.value(key));
}

// A transfer coming to the shop matches in both kinds of scope; one leaving it matches only when
// the scope is not limited to incoming ones.
bool inScope(const QJsonObject &transfer, const TransferBook::Scope &scope)
{
    if (idOf(transfer, u"toShopId") == scope.shopId)
        return true;
    return !scope.incoming && idOf(transfer, u"fromShopId") == scope.shopId;
}

// A status word as stored; the service's other spellings are read too. Empty for an unknown one.
QString storedStatus(const QString &word)
{
    // Case and outer spaces do not matter: " pending " becomes PENDING and is read as REQUESTED.
    const QString upper = word.trimmed().toUpper();
    if (upper == u"PENDING")
        return requested;
    if (upper == u"DISPATCHED")
        return inTransit;
    if (upper == u"COMPLETED")
        return received;
    for (const QString &known : {requested, approved, inTransit, received, cancelled}) {
        if (upper == known)
            return known;
    }
    return {};
}

// The status as it reads inside a sentence. Lower-casing alone would give "in_transit", hence the
// separate case.
QString statusLabel(const QString &status)
{
    if (status == inTransit)
        return QStringLiteral("in transit");
    return status.toLower();
}

// An empty status means no filter here, so a caller must refuse an unknown word before it gets
// this far.
QJsonArray inScopeNewestFirst(const DemoStore &store, const TransferBook::Scope &scope,
                              const QString &status)
{
    QList<QJsonObject> rows;
    for (const QJsonValue &value : store.list(TransferBook::collection)) {
        const QJsonObject transfer = value.toObject();
        if (inScope(transfer, scope) &&
            (status.isEmpty() || transfer.value(u"status").toString() == status))
            rows.append(transfer);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const QString aCreated = a.value(u"createdAt").toString();
        const QString bCreated = b.value(u"createdAt").toString();
        if (aCreated != bCreated)
            return aCreated > bCreated;
        // Transfers created in the same millisecond are ordered by id, the higher first: 12 comes
        // before 11.
        return a.value(u"id").toDouble() > b.value(u"id").toDouble();
    });
    QJsonArray sorted;
    for (const QJsonObject &row : std::as_const(rows))
        sorted.append(row);
    return sorted;
}

// A shop that is no longer in the store keeps its id here and gets a null name, so an old transfer
// can still be shown.
QJsonObject shopRef(const DemoStore &store, const QString &shopId)
{
    const std::optional<QJsonObject> shop = store.get(QStringLiteral("shops"), shopId);
    return {{QStringLiteral("id"), shopId.toLongLong()},
            {QStringLiteral("name"), shop ? shop->value(u"name") : QJsonValue()}};
}

QString shopName(const DemoStore &store, const QString &shopId)
{
    return shopRef(store, shopId).value(u"name").toString();
}

// Null for a step nobody has taken yet, and also for a user the store does not have.
QJsonValue userRef(const DemoStore &store, const QJsonValue &userId)
{
    if (userId.isNull() || userId.isUndefined())
        return QJsonValue::Null;
    const std::optional<QJsonObject> user =
        store.get(QStringLiteral("users"), DemoStore::idText(userId));
    if (!user)
        return QJsonValue::Null;
    const QString name = user->value(u"name").toString().trimmed();
    // The name is split at its first space: "One Two Three" gives "One" and "Two Three", and a
    // single word leaves the last name empty.
    const qsizetype space = name.indexOf(u' ');
    return QJsonObject{{QStringLiteral("id"), user->value(u"id")},
                       {QStringLiteral("firstName"), space < 0 ? name : name.left(space)},
                       {QStringLiteral("lastName"), space < 0 ? QString() : name.mid(space + 1)}};
}

// The destination's product sold under the same SKU as the source's product.
std::optional<QJsonObject> counterpart(const DemoStore &store, const QString &shopId,
                                       const QString &sku)
{
    // Products without a SKU read as empty text too, so without this check any two of them would
    // count as the same product.
    if (sku.isEmpty())
        return std::nullopt;
    // Goes through the products of all shops and takes the first match, so when a shop has a SKU
    // twice the store's order decides. Callers do this once per transfer line.
    for (const QJsonValue &value : store.list(QStringLiteral("products"))) {
        const QJsonObject product = value.toObject();
        if (idOf(product, u"shopId") == shopId && product.value(u"sku").toString() == sku)
            return product;
    }
    return std::nullopt;
}

// An id that exists but belongs to another shop counts as not found, so a line cannot draw on a
// third shop's stock.
std::optional<QJsonObject> productOfShop(const DemoStore &store, const QString &shopId,
                                         const QString &productId)
{
    std::optional<QJsonObject> product = store.get(QStringLiteral("products"), productId);
    if (!product || idOf(*product, u"shopId") != shopId)
        return std::nullopt;
    return product;
}

bool countedWhole(const QString &unit)
{
    return BodyCheck::countsPieces(unit);
}

// Rounds to thousandths for messages: 1.23456 is shown as 1.235.
QString quantityText(double quantity)
{
    return QString::number(std::round(quantity * 1000) / 1000);
}

// One above the largest id in use: 3 and 7 give 8, and an empty collection gives 1.
qint64 nextTransferId(const DemoStore &store)
{
    qint64 largest = 0;
    for (const QJsonValue &value : store.list(TransferBook::collection))
        largest = std::max(largest, static_cast<qint64>(value.toObject().value(u"id").toDouble()));
    return largest + 1;
}

DevResponse refuse(const QString &message)
{
    return Envelope::error(422, message);
}

// What move needs to know about one step: the status change it makes, the side that may take it
// and the words for its answers.
struct StepRule
{
    QString from;   // the status the step is taken from
    QString to;     // the status it leads to
    QString action; // "approve"
    QString verb;   // "approved"
    bool bySource;  // taken by the source shop, else by the destination
    QString answer; // the success message
};

// The current status matters only for cancel, which can start from three statuses; the other steps
// have one fixed row each.
StepRule ruleOf(TransferBook::Step step, const QString &status)
{
    switch (step) {
    case TransferBook::Step::approve:
        return {requested,
                approved,
                QStringLiteral("approve"),
                QStringLiteral("approved"),
                true,
                QStringLiteral("Stock transfer approved")};
    case TransferBook::Step::dispatch:
        return {approved,
                inTransit,
                QStringLiteral("dispatch"),
                QStringLiteral("dispatched"),
                true,
                QStringLiteral("Stock transfer dispatched")};
    case TransferBook::Step::receive:
        return {inTransit,
                received,
                QStringLiteral("receive"),
                QStringLiteral("received"),
                false,
                QStringLiteral("Stock transfer received")};
    case TransferBook::Step::cancel:
        break;
    }
    // Before dispatch the source cancels; in transit the destination refuses the goods.
    const bool inTransitNow = status == inTransit;
    // For an open transfer "from" is simply its current status, so move lets the cancel through. A
    // received one gets REQUESTED here, which does not match, and move answers that it is received
    // and cannot be cancelled.
    return {inTransitNow ? inTransit : (status == approved ? approved : requested),
            cancelled,
            QStringLiteral("cancel"),
            QStringLiteral("cancelled"),
            !inTransitNow,
            QStringLiteral("Stock transfer cancelled")};
}

} // namespace

namespace TransferBook {

QJsonObject presented(const DemoStore &store, const QJsonObject &transfer)
{
    QJsonObject shown = transfer;
    // Only the copy loses these two fields; the stored record keeps them.
    shown.remove(QStringLiteral("idempotencyKey"));
    shown.remove(QStringLiteral("createdInShop"));
    shown.insert(QStringLiteral("fromShop"), shopRef(store, idOf(transfer, u"fromShopId")));
    shown.insert(QStringLiteral("toShop"), shopRef(store, idOf(transfer, u"toShopId")));
    shown.insert(QStringLiteral("requestedByUser"), userRef(store, transfer.value(u"requestedBy")));
    shown.insert(QStringLiteral("approvedByUser"), userRef(store, transfer.value(u"approvedBy")));
    shown.insert(QStringLiteral("receivedByUser"), userRef(store, transfer.value(u"receivedBy")));
    const QJsonArray items = transfer.value(u"items").toArray();
    double total = 0;
    for (const QJsonValue &item : items)
        total += item.toObject().value(u"requestedQty").toDouble();
    // This counts lines, not goods: lines of 2 and 3.5 give totalItems 2 and totalQuantity 5.5.
    shown.insert(QStringLiteral("totalItems"), items.size());
    // Rounding to thousandths removes the small errors that adding doubles leaves, such as 0.1 +
    // 0.2 giving slightly more than 0.3.
    shown.insert(QStringLiteral("totalQuantity"), std::round(total * 1000) / 1000);
    return shown;
}

DevResponse list(const DemoStore &store, const Scope &scope, const DevRequest &request)
{
    QString status;
    if (request.hasQueryItem(QStringLiteral("status"))) {
        status = storedStatus(request.queryValue(QStringLiteral("status")));
        // An empty result must stop here, because further down it would mean no filter and answer
        // transfers of every status.
        if (status.isEmpty())
            return refuse(QStringLiteral("Unknown status"));
    }
    // Filtered before the page is cut, so the row count given to pageOf covers all matches and not
    // just this page.
    const QJsonArray rows = inScopeNewestFirst(store, scope, status);
    const int limit = Envelope::pageLimit(request, 10);
    const int page = Envelope::pageNumber(request);
    QJsonArray pageRows;
    // Page 3 with a limit of 10 takes indexes 20 to 29; a page past the end stays empty. The cast
    // comes before the multiplication so that a large page number does not overflow int. Only the
    // rows of the page are presented, which saves the shop and user lookups for the rest.
    for (qsizetype index = qsizetype(page - 1) * limit;
         index < rows.size() && index < qsizetype(page) * limit; ++index)
        pageRows.append(presented(store, rows.at(index).toObject()));
    return Envelope::pageOf(pageRows, rows.size(), page, limit);
}

// The answer's names differ from the stored words: REQUESTED is counted as pending, IN_TRANSIT as
// dispatched and RECEIVED as completed. A status without transfers gives 0.
QJsonObject stats(const DemoStore &store, const Scope &scope)
{
    QHash<QString, qint64> counts;
    qint64 total = 0;
    for (const QJsonValue &value : store.list(collection)) {
        const QJsonObject transfer = value.toObject();
        if (!inScope(transfer, scope))
            continue;
        ++total;
        ++counts[transfer.value(u"status").toString()];
    }
    return {{QStringLiteral("total"), total},
            {QStringLiteral("pending"), counts.value(requested)},
            {QStringLiteral("approved"), counts.value(approved)},
            {QStringLiteral("dispatched"), counts.value(inTransit)},
            {QStringLiteral("completed"), counts.value(received)},
            {QStringLiteral("cancelled"), counts.value(cancelled)}};
}

DevResponse read(const DemoStore &store, const QString &shopId, const QString &id)
{
    const std::optional<QJsonObject> transfer = store.get(collection, id);
    // A transfer between other shops gets the same 404 as a missing one, so the answer does not
    // tell that the id exists.
    if (!transfer || !inScope(*transfer, {shopId, false}))
        return Envelope::error(404, QStringLiteral("Stock transfer not found"));
    return Envelope::ok(presented(store, *transfer));
}

DevResponse create(DemoStore &store, const QJsonObject &user, const QString &shopId,
                   const IdempotencyKey &key, const QJsonObject &body)
{
    // The key is looked up before the body is checked, so a retry gets its transfer back even when
    // a product or shop has changed since and the same body would now be refused.
    const IdempotencyKeys::Seen keySeen = IdempotencyKeys::lookup(store, key);
    if (keySeen.refusal)
        return *keySeen.refusal;
    if (keySeen.resultId) {
        const std::optional<QJsonObject> earlier = store.get(collection, *keySeen.resultId);
        // The earlier transfer is answered as it stands now, which may be a later status than the
        // first answer showed.
        return earlier ? Envelope::created(presented(store, *earlier),
                                           QStringLiteral("Stock transfer created"))
                       : IdempotencyKeys::resultDeleted();
    }
    const QString fromShopId = idOf(body, u"fromShopId");
    const QString toShopId = idOf(body, u"toShopId");
    QStringList ownShops;
    for (const QJsonValue &shop : RequestAuth::shopsOf(store, user))
        ownShops.append(idOf(shop.toObject(), u"id"));
    if (!ownShops.contains(fromShopId) || !ownShops.contains(toShopId))
        return refuse(QStringLiteral("Both shops must be shops of yours"));
    if (fromShopId == toShopId)
        return refuse(QStringLiteral("Source and destination shops must be different"));
    if (shopId != fromShopId && shopId != toShopId)
        return refuse(
            QStringLiteral("A transfer must start or end at the shop you are working in"));
    // A missing "items", or one that is not an array, reads as an empty array and gets the same
    // refusal.
    const QJsonArray sent = body.value(u"items").toArray();
    if (sent.isEmpty())
        return refuse(QStringLiteral("Add at least one item to transfer"));
    if (sent.size() > BodyCheck::Limits::lines)
        return refuse(
            QStringLiteral("A transfer takes at most %1 items").arg(BodyCheck::Limits::lines));
    if (QJsonObject errors; !BodyCheck::textsWithin(body, &errors))
        return Envelope::validationFailed(errors);

    // Taken before the lines are built because their ids derive from it. Nothing is stored until
    // all lines have passed, so a refusal on the way uses up no id.
    const qint64 id = nextTransferId(store);
    const QString now = nowText();
    QJsonArray items;
    QStringList seen;
    for (const QJsonValue &value : sent) {
        const QJsonObject line = value.toObject();
        const QString productId = idOf(line, u"productId");
        const std::optional<QJsonObject> product = productOfShop(store, fromShopId, productId);
        if (!product)
            return refuse(QStringLiteral("Product %1 is not in %2's catalogue")
                              .arg(productId, shopName(store, fromShopId)));
        const QString name = product->value(u"name").toString();
        // Dispatch checks each line against the stock on its own: with 10 in stock, two lines of 6
        // of one product would both pass.
        if (seen.contains(productId))
            return refuse(QStringLiteral("%1 is listed twice").arg(name));
        seen.append(productId);
        const QString unit = product->value(u"unit").toString();
        QString refusal;
        const std::optional<double> quantity = BodyCheck::number(
            line.value(u"requestedQty"), BodyCheck::forUnit(BodyCheck::quantity, unit), &refusal);
        if (!quantity)
            return refuse(QStringLiteral("The quantity of %1: %2").arg(name, refusal));
        // The sign of a stock change gives its direction, so a negative quantity would raise the
        // source's stock at dispatch.
        if (*quantity <= 0)
            return refuse(QStringLiteral("The quantity of %1 must be above 0").arg(name));
        const QString sku = product->value(u"sku").toString();
        // Also refuses a product without a SKU, since counterpart finds nothing for an empty one.
        // Receipt looks again, as the destination's product may be gone by then.
        if (!counterpart(store, toShopId, sku))
            return refuse(
                QStringLiteral("%1 is not sold at %2").arg(name, shopName(store, toShopId)));
        // Line ids are the transfer's id times 100 plus the position: transfer 12 has 1201, 1202
        // and so on. They stay unique across transfers only up to 100 lines each, which matters
        // when the line limit is changed. Name, SKU and unit are copies, so later edits to the
        // product do not alter the transfer.
        items.append(QJsonObject{{QStringLiteral("id"), id * 100 + items.size() + 1},
                                 {QStringLiteral("stockTransferId"), id},
                                 {QStringLiteral("productId"), product->value(u"id")},
                                 {QStringLiteral("productName"), name},
                                 {QStringLiteral("sku"), sku},
                                 {QStringLiteral("unit"), unit},
                                 {QStringLiteral("isCountable"), countedWhole(unit)},
                                 {QStringLiteral("requestedQty"), *quantity},
                                 {QStringLiteral("sentQty"), QJsonValue::Null},
                                 {QStringLiteral("receivedQty"), QJsonValue::Null},
                                 {QStringLiteral("createdAt"), now}});
    }
    // The number is padded to five digits, so id 42 becomes TRF-00042; longer ids are written in
    // full. The null fields are filled in by move as the steps are taken.
    const QJsonObject record{
        {QStringLiteral("id"), id},
        {QStringLiteral("transferNo"), QStringLiteral("TRF-%1").arg(id, 5, 10, QLatin1Char('0'))},
        {QStringLiteral("fromShopId"), fromShopId.toLongLong()},
        {QStringLiteral("toShopId"), toShopId.toLongLong()},
        {QStringLiteral("status"), requested},
        {QStringLiteral("notes"), body.value(u"notes").toString()},
        {QStringLiteral("items"), items},
        {QStringLiteral("requestedBy"), user.value(u"id")},
        {QStringLiteral("approvedBy"), QJsonValue::Null},
        {QStringLiteral("receivedBy"), QJsonValue::Null},
        {QStringLiteral("createdAt"), now},
        {QStringLiteral("approvedAt"), QJsonValue::Null},
        {QStringLiteral("dispatchedAt"), QJsonValue::Null},
        {QStringLiteral("receivedAt"), QJsonValue::Null},
        {QStringLiteral("updatedAt"), now}};
    std::optional<QJsonObject> stored;
    // The transfer and its key are stored together: a transfer saved without its key would be
    // created a second time by a retry.
    const bool saved = store.changeTogether([&] {
        stored = store.insert(collection, record);
        return stored && IdempotencyKeys::remember(store, key, QString::number(id));
    });
    if (!saved)
        return Envelope::error(500, QStringLiteral("The transfer could not be saved"));
    return Envelope::created(presented(store, *stored), QStringLiteral("Stock transfer created"));
}

// Received and cancelled transfers do not hold a shop back, as no goods are left to move.
std::optional<DevResponse> refusedShopRemoval(const DemoStore &store, const QString &shopId)
{
    constexpr qsizetype named = 5;
    QStringList open;
    for (const QJsonValue &value : store.list(collection)) {
        const QJsonObject transfer = value.toObject();
        const QString status = transfer.value(u"status").toString();
        if ((idOf(transfer, u"fromShopId") == shopId || idOf(transfer, u"toShopId") == shopId) &&
            (status == requested || status == approved || status == inTransit))
            open.append(transfer.value(u"transferNo").toString());
    }
    if (open.isEmpty())
        return std::nullopt;
    // With seven open transfers the message names the first five and adds "and 2 more".
    QString which = open.mid(0, named).join(QStringLiteral(", "));
    if (open.size() > named)
        which += QStringLiteral(" and %1 more").arg(open.size() - named);
    return Envelope::error(409, QStringLiteral("Stock transfers %1 to or from this shop are still "
                                               "open: receive or cancel them before deleting "
                                               "the shop")
                                    .arg(which));
}

// Works in two phases: first every check, with the stock changes gathered in a list and the record
// edited as a copy, then one store change. A refusal in the first phase therefore leaves the store
// as it was.
DevResponse move(DemoStore &store, const QJsonObject &user, const QString &shopId,
                 const QString &id, Step step)
{
    const std::optional<QJsonObject> found = store.get(collection, id);
    if (!found || !inScope(*found, {shopId, false}))
        return Envelope::error(404, QStringLiteral("Stock transfer not found"));
    QJsonObject transfer = *found;
    const QString status = transfer.value(u"status").toString();
    const StepRule rule = ruleOf(step, status);
    // Asked before the general check so that a repeated step says it has already been done, rather
    // than that an approved transfer cannot be approved.
    if (status == rule.to)
        return Envelope::error(409,
                               QStringLiteral("This transfer has already been %1.").arg(rule.verb));
    if (status != rule.from)
        return Envelope::error(409, QStringLiteral("This transfer is %1 and cannot be %2.")
                                        .arg(statusLabel(status), rule.verb));
    const QString fromShopId = idOf(transfer, u"fromShopId");
    const QString toShopId = idOf(transfer, u"toShopId");
    // For cancel the side depends on the status: the source before dispatch, the destination in
    // transit. The status was checked first, so a step out of turn gets 409 even from the wrong
    // shop.
    if (shopId != (rule.bySource ? fromShopId : toShopId)) {
        const QString side =
            rule.bySource ? QStringLiteral("source") : QStringLiteral("destination");
        return Envelope::error(
            403, QStringLiteral("Only the %1 shop can %2 this transfer.").arg(side, rule.action));
    }

    // The stock changes of the step: product id and signed change.
    QList<QPair<QString, double>> changes;
    QJsonArray items = transfer.value(u"items").toArray();
    // A cancel before dispatch matches none of the branches below, so its list of changes stays
    // empty and no stock moves.
    for (qsizetype index = 0; index < items.size(); ++index) {
        QJsonObject item = items.at(index).toObject();
        const double quantity = item.value(u"requestedQty").toDouble();
        const QString name = item.value(u"productName").toString();
        if (step == Step::dispatch) {
            const std::optional<QJsonObject> product =
                productOfShop(store, fromShopId, idOf(item, u"productId"));
            if (!product)
                return Envelope::error(409, QStringLiteral("%1 is no longer in %2's catalogue.")
                                                .arg(name, shopName(store, fromShopId)));
            const double stock = product->value(u"currentStock").toDouble();
            // A product that does not manage inventory is sent whatever its stock says; a missing
            // flag counts as managed. A stock that sameStock takes as equal to the quantity passes
            // even if the double is slightly smaller.
            if (product->value(u"manageInventory").toBool(true) &&
                !CatalogueStock::sameStock(stock, quantity) && stock < quantity)
                return Envelope::error(409,
                                       QStringLiteral("Not enough %1 at %2: %3 left, %4 to send.")
                                           .arg(name, shopName(store, fromShopId),
                                                quantityText(stock), quantityText(quantity)));
            changes.append({idOf(*product, u"id"), -quantity});
            // Receipt and a cancel in transit read this quantity back, so what arrives or returns
            // is what left.
            item.insert(QStringLiteral("sentQty"), quantity);
        } else if (step == Step::receive) {
            // The line's productId belongs to the source's product, so the destination's own is
            // found by SKU.
            const std::optional<QJsonObject> product =
                counterpart(store, toShopId, item.value(u"sku").toString());
            if (!product)
                return Envelope::error(409, QStringLiteral("%1 is no longer sold at %2.")
                                                .arg(name, shopName(store, toShopId)));
            // Falls back to the requested quantity when the line holds no number for what was
            // sent.
            const double sent = item.value(u"sentQty").toDouble(quantity);
            changes.append({idOf(*product, u"id"), sent});
            item.insert(QStringLiteral("receivedQty"), sent);
        } else if (step == Step::cancel && status == inTransit) {
            // The goods go back to the product they left, or to the one the source sells under
            // their SKU now; with neither they stay on their way, to be received.
            std::optional<QJsonObject> product =
                productOfShop(store, fromShopId, idOf(item, u"productId"));
            if (!product)
                product = counterpart(store, fromShopId, item.value(u"sku").toString());
            if (!product)
                return Envelope::error(
                    409, QStringLiteral("%1 is no longer in %2's catalogue, so the goods cannot go "
                                        "back: receive them at %3, or add %1 to %2 again before "
                                        "cancelling.")
                             .arg(name, shopName(store, fromShopId), shopName(store, toShopId)));
            changes.append({idOf(*product, u"id"), item.value(u"sentQty").toDouble(quantity)});
        }
        // The item is a copy, so its changes reach the array only through this replacement.
        items.replace(index, item);
    }

    // Checked for all changes before anything is written, so the caller gets a 409 with the reason
    // instead of the general 500 of a failed save.
    if (const std::optional<QString> refusal = CatalogueStock::beyondBound(store, changes))
        return Envelope::error(409, *refusal);

    const QString now = nowText();
    transfer.insert(QStringLiteral("items"), items);
    transfer.insert(QStringLiteral("status"), rule.to);
    transfer.insert(QStringLiteral("updatedAt"), now);
    // Approval and receipt record person and time, dispatch only the time; a cancel leaves just
    // the new status and updatedAt.
    if (step == Step::approve) {
        transfer.insert(QStringLiteral("approvedBy"), user.value(u"id"));
        transfer.insert(QStringLiteral("approvedAt"), now);
    } else if (step == Step::dispatch) {
        transfer.insert(QStringLiteral("dispatchedAt"), now);
    } else if (step == Step::receive) {
        transfer.insert(QStringLiteral("receivedBy"), user.value(u"id"));
        transfer.insert(QStringLiteral("receivedAt"), now);
    }
    // Stock and status must change together: goods taken out under a transfer still marked
    // approved could be dispatched again. A false from any part reports the whole change as
    // failed.
    const bool saved = store.changeTogether([&] {
        for (const auto &[productId, change] : std::as_const(changes)) {
            // The stock calls take a positive amount, so the sign picks the call and is dropped:
            // -2.5 lowers the stock by 2.5.
            const bool moved = change < 0 ? CatalogueStock::lowerStock(store, productId, -change)
                                          : CatalogueStock::raiseStock(store, productId, change);
            if (!moved)
                return false;
        }
        return store.update(collection, id, transfer).has_value();
    });
    if (!saved)
        return Envelope::error(500, QStringLiteral("The transfer could not be saved"));
    return Envelope::ok(presented(store, transfer), rule.answer);
}

} // namespace TransferBook
