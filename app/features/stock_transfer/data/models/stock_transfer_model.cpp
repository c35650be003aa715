/*
 * Maps the service's transfer JSON to entities and builds the body of a create request.
 * `StockTransferModel::fromJson` reads the top-level fields and passes each line to
 * `TransferItemModel::fromJson`; both lean on the helpers below for dates, names and quantities.
 * Optional fields stay empty when absent, while fields that must hold something get a fallback.
 * The functions keep no state, and structural errors travel to the caller as exceptions.
 */
#include "features/stock_transfer/data/models/stock_transfer_model.h"

#include "core/utils/json_reader.h"

namespace stock_transfer_model_detail {

// Gives none both for a missing value and for text that is not a readable date, so callers cannot
// tell the two apart.
std::optional<QDateTime> dateTime(const QJsonValue &value)
{
    const std::optional<QString> text = Json::optionalText(value);
    if (!text)
        return std::nullopt;
    return Json::parseIsoDateTime(*text);
}

// The first present of the date keys, parsed; the current time when none is present or the
// first present one does not parse.
QDateTime listDate(const QJsonObject &json)
{
    const QJsonValue first =
        Json::firstPresent(json, {u"createdAt", u"date", u"approvedAt", u"updatedAt"});
    return dateTime(first).value_or(QDateTime::currentDateTimeUtc());
}

// The nested object wins whenever it is present, even without a name: {"fromShop": {},
// "fromShopName": "Main"} gives "Unknown". The flat key is read only when there is no such object.
QString shopName(const QJsonObject &json, QStringView objectKey, QStringView flatKey)
{
    const QJsonValue shop = json.value(objectKey);
    const QString unknown = QStringLiteral("Unknown");
    if (shop.isObject())
        return Json::text(shop.toObject().value(u"name"), unknown);
    return Json::text(json.value(flatKey), unknown);
}

// "First Last" of a user object; none for anything else or a blank name.
std::optional<QString> userName(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject user = value.toObject();
    // Trimming removes the joining space when one part is missing: "Ana" without a last name gives
    // "Ana", and two missing parts leave an empty text, which becomes none.
    const QString name =
        (Json::text(user.value(u"firstName")) + u' ' + Json::text(user.value(u"lastName")))
            .trimmed();
    return name.isEmpty() ? std::nullopt : std::optional<QString>(name);
}

// A quantity: any number, or text that reads as one; none otherwise.
std::optional<double> quantity(const QJsonValue &value)
{
    return Json::real(value);
}

// Also used for product ids: "12" is sent as the number 12, while "ab-12" stays text.
OrderedJson idValue(const QString &id)
{
    if (const std::optional<qint64> number = Json::parseInteger(id))
        return OrderedJson(*number);
    return OrderedJson(id);
}

} // namespace stock_transfer_model_detail

namespace TransferItemModel {

TransferItem fromJson(const QJsonObject &json)
{
    using namespace stock_transfer_model_detail;
    // An absent product becomes an empty object, so the lookups below simply find nothing. A
    // product of the wrong type throws here, before any field is filled.
    const std::optional<QJsonObject> product = Json::strictObject(json, u"product");
    const QJsonObject productObject = product.value_or(QJsonObject());
    TransferItem item;
    // The line's own key comes first and the nested product only fills a gap. A line with just
    // {"product": {"id": "p7", "name": "Tea"}} gets product id "p7" and name "Tea".
    item.productId =
        Json::text(Json::isMissing(json.value(u"productId")) ? productObject.value(u"id")
                                                             : json.value(u"productId"));
    item.productName =
        Json::text(Json::isMissing(json.value(u"productName")) ? productObject.value(u"name")
                                                               : json.value(u"productName"),
                   QStringLiteral("Unknown"));
    item.sku = Json::text(json.value(u"sku"));
    // The first present key decides: a requested quantity that does not read is 0.
    item.quantity = quantity(Json::firstPresent(json, {u"requestedQty", u"quantity"})).value_or(0);
    item.unit = Json::text(json.value(u"unit"), QStringLiteral("pcs"));
    const QJsonValue countable = json.value(u"isCountable");
    // Countable unless the service says otherwise: only a false boolean or the text "false" in any
    // letter case turns it off, so a missing key leaves it on.
    item.isCountable = countable.isBool()
                           ? countable.toBool()
                           : Json::text(countable).toLower() != QLatin1String("false");
    item.id = Json::integer(json.value(u"id"));
    // Kept apart from `quantity`, which hides absence behind 0. A line with only "quantity": 5 has
    // `quantity` 5 and no `requestedQty`.
    item.requestedQty = quantity(json.value(u"requestedQty"));
    item.sentQty = quantity(json.value(u"sentQty"));
    item.receivedQty = quantity(json.value(u"receivedQty"));
    item.createdAt = dateTime(json.value(u"createdAt"));
    item.stockTransferId = Json::integer(json.value(u"stockTransferId"));
    return item;
}

} // namespace TransferItemModel

namespace StockTransferModel {

StockTransfer fromJson(const QJsonObject &json)
{
    using namespace stock_transfer_model_detail;
    StockTransfer transfer;
    // The transfer number stands in when there is no id. It is also kept in its own field below,
    // so the two can be equal.
    transfer.id = Json::text(Json::firstPresent(json, {u"id", u"transferNo"}));
    transfer.fromShopId = Json::text(json.value(u"fromShopId"));
    transfer.fromShopName = shopName(json, u"fromShop", u"fromShopName");
    transfer.toShopId = Json::text(json.value(u"toShopId"));
    transfer.toShopName = shopName(json, u"toShop", u"toShopName");
    // This date is always filled, if need be with the current time; `createdAt` below stays empty
    // when the service sent none, so it is the one that shows what was really received.
    transfer.date = listDate(json);
    transfer.status = TransferStatuses::fromWord(Json::text(json.value(u"status")));
    // An exception from a single line leaves this function too, so a transfer is never returned
    // with some of its lines missing.
    for (const QJsonObject &line : Json::strictObjectList(json, u"items"))
        transfer.items.append(TransferItemModel::fromJson(line));
    transfer.note = Json::optionalText(Json::firstPresent(json, {u"notes", u"note"}));
    transfer.transferNo = Json::optionalText(json.value(u"transferNo"));
    transfer.requestedBy = Json::integer(json.value(u"requestedBy"));
    transfer.approvedBy = Json::integer(json.value(u"approvedBy"));
    transfer.receivedBy = Json::integer(json.value(u"receivedBy"));
    transfer.approvedAt = dateTime(json.value(u"approvedAt"));
    transfer.dispatchedAt = dateTime(json.value(u"dispatchedAt"));
    transfer.receivedAt = dateTime(json.value(u"receivedAt"));
    transfer.createdAt = dateTime(json.value(u"createdAt"));
    transfer.updatedAt = dateTime(json.value(u"updatedAt"));
    transfer.syncId = Json::optionalText(json.value(u"syncId"));
    transfer.requestedByName = userName(json.value(u"requestedByUser"));
    transfer.approvedByName = userName(json.value(u"approvedByUser"));
    transfer.receivedByName = userName(json.value(u"receivedByUser"));
    // Both totals are taken as sent and are not checked against the lines read above.
    transfer.totalItems = Json::integer(json.value(u"totalItems"));
    transfer.serverTotalQuantity = quantity(json.value(u"totalQuantity"));
    return transfer;
}

// Only the fields needed to create a transfer are written. Status, dates and the transfer's own id
// stay out of the body.
OrderedJson createBody(const StockTransfer &transfer)
{
    using namespace stock_transfer_model_detail;
    OrderedJson items = OrderedJson::array();
    for (const TransferItem &item : transfer.items) {
        OrderedJson line = OrderedJson::object();
        line.insert(QStringLiteral("productId"), idValue(item.productId));
        // The value comes from `quantity`, which always holds a number, and not from the optional
        // `requestedQty` that shares the key's name.
        line.insert(QStringLiteral("requestedQty"), item.quantity);
        items.append(std::move(line));
    }
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("fromShopId"), idValue(transfer.fromShopId));
    body.insert(QStringLiteral("toShopId"), idValue(transfer.toShopId));
    body.insert(QStringLiteral("notes"), transfer.note.value_or(QString()));
    body.insert(QStringLiteral("items"), std::move(items));
    return body;
}

} // namespace StockTransferModel
