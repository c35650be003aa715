/*
 * Adds a second shop to the large-shop data, with copies of some products and a history of
 * transfers between the two shops. ensure() builds the products and transfers in memory first and
 * then writes everything as one group. The values are computed from positions and fixed dates, not
 * from chance or the clock, so the same stored products give the same result.
 */
#include "transfers/large_shop_transfers.h"

#include "catalogue/large_shop_seed.h"
#include "catalogue/product_sales.h"
#include "demo_store.h"
#include "transfers/transfer_book.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace {

constexpr int firstProductId = 300001;
constexpr int categoryId = 3001;
constexpr int everyNthProduct = 10;
constexpr int firstTransferId = 100001;
const QString createdAt = QStringLiteral("2025-01-01T09:30:00.000Z");
// The position doubles as the progress of a transfer: 0 requested, 1 approved, 2 dispatched, 3
// received. CANCELLED sits at 4 without being further along, so tests such as "step >= 2" must
// exclude it by name.
const QStringList statuses{QStringLiteral("REQUESTED"), QStringLiteral("APPROVED"),
                           QStringLiteral("IN_TRANSIT"), QStringLiteral("RECEIVED"),
                           QStringLiteral("CANCELLED")};

// Widened to 64 bits before the multiplication. From 09:30 on 1 January, 26 hours give 11:30 on 2
// January.
QString at(const QDateTime &start, int hours)
{
    return start.addSecs(qint64(hours) * 3600).toString(Qt::ISODateWithMs);
}

// Shop 3's products that shop 4 sells too: every tenth, in stored order.
QList<QJsonObject> sharedProducts(const DemoStore &store)
{
    QList<QJsonObject> shared;
    int index = 0;
    for (const QJsonValue &value : store.list(QStringLiteral("products"))) {
        const QJsonObject product = value.toObject();
        if (DemoStore::idText(product.value(u"shopId")) != QString::number(LargeShopSeed::shopId))
            continue;
        // The counter moves only for products of shop 3, so other shops' records don't shift the
        // choice. Of 25 such products, those at 0, 10 and 20 are taken.
        if (index++ % everyNthProduct == 0)
            shared.append(product);
    }
    return shared;
}

// Both lists must be non-empty and in the same order, since one position picks the same product in
// either shop.
QJsonObject transferAt(int index, const QList<QJsonObject> &source,
                       const QList<QJsonObject> &destination)
{
    const int id = firstTransferId + index;
    // Direction alternates while the status changes after every second transfer, so ten in a row
    // cover each status in both directions. Index 7 is incoming to shop 3 and RECEIVED (7 / 2 =
    // 3), has four lines and starts 28 hours after the first, on 2 January at 13:30.
    const bool outgoing = index % 2 == 0;
    const QString status = statuses.at((index / 2) % statuses.size());
    const int step = statuses.indexOf(status);
    const QDateTime start =
        QDateTime(QDate(2025, 1, 1), QTime(9, 30), Qt::UTC).addSecs(qint64(index) * 4 * 3600);
    QJsonArray items;
    const int lines = 1 + index % 4;
    for (int line = 0; line < lines; ++line) {
        // Spreads the lines over the list and wraps at its end. With 50 products, index 7 picks
        // 49, 30, 11 and 42.
        const int pick = (index * 7 + line * 131) % int(source.size());
        const QJsonObject &product = outgoing ? source.at(pick) : destination.at(pick);
        const bool loose = product.value(u"unit").toString() == u"KG";
        const double quantity = loose ? 0.5 + (index + line) % 12 * 0.75 : 1 + (index + line) % 9;
        const bool sent = status == u"IN_TRANSIT" || status == u"RECEIVED";
        // Room for 99 line ids per transfer keeps them distinct: transfer 100008 has 10000801 to
        // 10000804. The sent quantity stays null until dispatch, the received one until receipt.
        items.append(
            QJsonObject{{QStringLiteral("id"), qint64(id) * 100 + line + 1},
                        {QStringLiteral("stockTransferId"), id},
                        {QStringLiteral("productId"), product.value(u"id")},
                        {QStringLiteral("productName"), product.value(u"name")},
                        {QStringLiteral("sku"), product.value(u"sku")},
                        {QStringLiteral("unit"), product.value(u"unit")},
                        {QStringLiteral("isCountable"), !loose},
                        {QStringLiteral("requestedQty"), quantity},
                        {QStringLiteral("sentQty"), sent ? QJsonValue(quantity) : QJsonValue()},
                        {QStringLiteral("receivedQty"),
                         status == u"RECEIVED" ? QJsonValue(quantity) : QJsonValue()},
                        {QStringLiteral("createdAt"), at(start, 0)}});
    }
    // A cancelled transfer is shown as never approved, although its position in the list is above
    // 1.
    const bool approved = step >= 1 && status != u"CANCELLED";
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("transferNo"), QStringLiteral("TRF-%1").arg(id)},
        {QStringLiteral("fromShopId"),
         outgoing ? LargeShopSeed::shopId : LargeShopTransfers::shopId},
        {QStringLiteral("toShopId"), outgoing ? LargeShopTransfers::shopId : LargeShopSeed::shopId},
        {QStringLiteral("status"), status},
        {QStringLiteral("notes"), index % 3 == 0 ? QStringLiteral("Weekly top-up") : QString()},
        {QStringLiteral("items"), items},
        {QStringLiteral("requestedBy"), 1},
        {QStringLiteral("approvedBy"), approved ? QJsonValue(1) : QJsonValue()},
        {QStringLiteral("receivedBy"), status == u"RECEIVED" ? QJsonValue(1) : QJsonValue()},
        {QStringLiteral("createdAt"), at(start, 0)},
        {QStringLiteral("approvedAt"), approved ? QJsonValue(at(start, 1)) : QJsonValue()},
        {QStringLiteral("dispatchedAt"),
         step >= 2 && status != u"CANCELLED" ? QJsonValue(at(start, 2)) : QJsonValue()},
        {QStringLiteral("receivedAt"),
         status == u"RECEIVED" ? QJsonValue(at(start, 26)) : QJsonValue()},
        {QStringLiteral("updatedAt"), at(start, step)},
        {QStringLiteral("createdInShop"),
         QString::number(outgoing ? LargeShopSeed::shopId : LargeShopTransfers::shopId)},
        {QStringLiteral("idempotencyKey"), QString()}};
}

} // namespace

namespace LargeShopTransfers {

bool ensure(DemoStore &store)
{
    // The shop's presence stands for the whole set, which is written as one group, so a repeated
    // call succeeds without adding duplicates.
    if (store.get(QStringLiteral("shops"), QString::number(shopId)))
        return true;
    const auto owner = store.get(QStringLiteral("users"), QStringLiteral("1"));
    const QList<QJsonObject> source = sharedProducts(store);
    // An empty source would also make transferAt divide by zero when it picks a product.
    if (!owner || source.isEmpty())
        return false;
    // The update stores the whole array, so the new shop is added to those the user already has.
    QJsonArray shopIds = owner->value(u"shopIds").toArray();
    shopIds.append(shopId);

    QJsonArray products;
    QList<QJsonObject> destination;
    for (qsizetype index = 0; index < source.size(); ++index) {
        // A copy keeps the members not replaced here, such as name, SKU and unit. Ids run on from
        // 300001, so the third copy is 300003. The category becomes the one created below for this
        // shop.
        QJsonObject copy = source.at(index);
        copy.insert(QStringLiteral("id"), firstProductId + int(index));
        copy.insert(QStringLiteral("shopId"), shopId);
        copy.insert(QStringLiteral("categoryId"), categoryId);
        copy.insert(QStringLiteral("barcode"), QJsonValue());
        // What shop 3 sold of it is shop 3's.
        ProductSales::markUnsold(copy);
        products.append(copy);
        destination.append(copy);
    }
    // Needs the finished copies, because transfers sent by this shop name its own product ids.
    QJsonArray transfers;
    for (int index = 0; index < transferCount; ++index)
        transfers.append(transferAt(index, source, destination));

    // The && chain stops at the first write that fails, and that false becomes the result of the
    // group.
    return store.changeTogether([&] {
        return store.update(QStringLiteral("users"), QStringLiteral("1"),
                            {{QStringLiteral("shopIds"), shopIds}}) &&
               store.insert(QStringLiteral("shops"),
                            {{QStringLiteral("id"), shopId},
                             {QStringLiteral("name"), QStringLiteral("Annapurna Mega Mart Wakad")},
                             {QStringLiteral("ownerId"), 1},
                             {QStringLiteral("storeTypeId"), 1},
                             {QStringLiteral("address"), QStringLiteral("Survey 21, Wakad Road")},
                             {QStringLiteral("city"), QStringLiteral("Pune")},
                             {QStringLiteral("state"), QStringLiteral("Maharashtra")},
                             {QStringLiteral("pincode"), QStringLiteral("411057")},
                             {QStringLiteral("status"), QStringLiteral("ACTIVE")},
                             {QStringLiteral("createdAt"), createdAt}}) &&
               store.insert(QStringLiteral("categories"),
                            {{QStringLiteral("id"), categoryId},
                             {QStringLiteral("shopId"), shopId},
                             {QStringLiteral("name"), QStringLiteral("Transferred goods")},
                             {QStringLiteral("image"), QJsonValue()},
                             {QStringLiteral("createdAt"), createdAt}}) &&
               store.insertAll(QStringLiteral("products"), products) &&
               store.insertAll(TransferBook::collection, transfers);
    });
}

} // namespace LargeShopTransfers
