/*
 * Builds a delivery order from the service's JSON, accepting alternative member names and filling
 * gaps with defaults. The order of steps in fromJson matters: the delivery address must follow the
 * customer's, and the total must be settled before the advance, and the advance before the due
 * amount, as each may be derived from the one before. The lines go through itemFromJson, and a
 * malformed list of them throws away the whole order. Each call works on its own JSON and shares
 * no state with others.
 */
#include "features/pos/data/models/delivery_order_model.h"

#include "core/theme/content_colours.h"
#include "core/utils/json_reader.h"

#include <QJsonArray>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace DeliveryOrderModel {
namespace {

constexpr quint32 violet = AppColors::violet;
const QString walkIn = u"Walk-in Customer"_s;

// The first present member's text read as a real: none when it does not parse; absent reads 0.
std::optional<double> amountOf(const QJsonObject &json, std::initializer_list<QStringView> keys)
{
    // Absent and unparsable differ here: a caller's value_or takes effect only for a value that is
    // present but does not parse.
    const QJsonValue value = Json::firstPresent(json, keys);
    if (Json::isMissing(value))
        return 0.0;
    return Json::parseReal(Json::text(value));
}

// An empty name counts as none, which keeps blank parts out of the joined address.
std::optional<QString> nonEmptyName(const QJsonValue &place)
{
    if (!place.isObject())
        return std::nullopt;
    const std::optional<QString> name = Json::optionalText(place.toObject().value(u"name"));
    return name && !name->isEmpty() ? name : std::nullopt;
}

// Text is taken as it stands; an object is joined from "line1" and the names inside "city" and
// "state". With line1 "12 Hill Road", a city named "Pune" and no state the result is "12 Hill
// Road, Pune". No usable part gives none, not an empty text.
std::optional<QString> addressOf(const QJsonValue &address)
{
    if (!address.isObject())
        return Json::optionalText(address);
    const QJsonObject parts = address.toObject();
    QStringList shown;
    if (const QString line = Json::text(parts.value(u"line1")); !line.isEmpty())
        shown.append(line);
    for (const QStringView key : {u"city", u"state"}) {
        if (const std::optional<QString> name = nonEmptyName(parts.value(key)))
            shown.append(*name);
    }
    return shown.isEmpty() ? std::nullopt : std::optional(shown.join(u", "_s));
}

// Letter case does not matter, and a status not listed here reads as pending, so a new one needs
// its own branch.
DeliveryOrderStatus statusOf(const QJsonValue &value)
{
    const QString status = Json::text(value, u"PENDING"_s).toUpper();
    if (status == u"DELIVERED")
        return DeliveryOrderStatus::delivered;
    if (status == u"CANCELLED")
        return DeliveryOrderStatus::cancelled;
    if (status == u"RETURNED")
        return DeliveryOrderStatus::returned;
    return DeliveryOrderStatus::pending;
}

// A time without a zone is UTC; an unreadable or missing one is now.
QDateTime createdAtOf(const QJsonObject &json)
{
    QString text = Json::text(Json::firstPresent(json, {u"createdAt", u"orderTime"}));
    if (!text.isEmpty()) {
        // Qt takes ISO text without a zone as local time; the added "Z" makes it read as UTC.
        if (!text.endsWith(u'Z'))
            text += u'Z';
        const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (parsed.isValid())
            return parsed;
    }
    return QDateTime::currentDateTimeUtc();
}

// Entries that are no objects are skipped and an unparsable amount adds 0. Completed payments of
// 200 and "30" beside a pending one of 50 give 230.
double completedPayments(const QJsonValue &payments)
{
    double sum = 0;
    for (const QJsonValue payment : payments.toArray()) {
        const QJsonObject entry = payment.toObject();
        if (payment.isObject() && Json::text(entry.value(u"status")).toUpper() == u"COMPLETED")
            sum += amountOf(entry, {u"amount"}).value_or(0);
    }
    return sum;
}

} // namespace

DeliveryOrderItem itemFromJson(const QJsonObject &json)
{
    DeliveryOrderItem item{
        .id = Json::text(Json::firstPresent(json, {u"id", u"productId"})),
        .unitPrice = amountOf(json, {u"amount", u"unitPrice"}).value_or(0),
        .unit = Json::text(json.value(u"unit"), u"pcs"_s),
        .quantity = amountOf(json, {u"quantity"}).value_or(0),
    };
    // Set after the initializer because the fallback needs quantity and unitPrice: for a total
    // that does not parse, 2 at 45 gives 90.
    item.lineTotal =
        amountOf(json, {u"lineTotal", u"totalAmount"}).value_or(item.quantity * item.unitPrice);
    // On a line "product" is an object describing the article, while on the order it is the list
    // of lines. Once it is an object, "productName" is not consulted, even if the object has no
    // name.
    const QJsonValue product = json.value(u"product");
    const std::optional<QString> name =
        product.isObject()
            ? Json::optionalText(product.toObject().value(u"name"))
            : Json::optionalText(Json::firstPresent(json, {u"productName", u"name"}));
    item.name = name.value_or(u"Unknown Item"_s);
    return item;
}

DeliveryOrder fromJson(const QJsonObject &json)
{
    DeliveryOrder order;
    const QJsonValue customer = json.value(u"customer");
    if (customer.isObject()) {
        const QJsonObject person = customer.toObject();
        order.customerName = Json::text(person.value(u"name"), walkIn);
        order.customerPhone = Json::optionalText(person.value(u"phone"));
        order.customerAddress = addressOf(person.value(u"address"));
        const std::optional<qint64> colour =
            Json::parseInteger(Json::text(person.value(u"avatarColorValue")));
        // Parsed in 64 bits because a value such as 4283215696 fits quint32 but not a signed
        // 32-bit integer.
        order.avatarColorValue = colour ? static_cast<quint32>(*colour) : violet;
    } else {
        // Without a customer object no colour is read, so avatarColorValue keeps the record's
        // default.
        order.customerName = Json::text(json.value(u"customerName"), walkIn);
        order.customerPhone = Json::optionalText(json.value(u"customerPhone"));
        order.customerAddress = Json::optionalText(json.value(u"customerAddress"));
    }
    // The order goes where it was asked to go: a portal order's own delivery address comes
    // before the customer record's.
    if (const std::optional<QString> deliverTo = addressOf(json.value(u"deliveryAddress"));
        deliverTo && !deliverTo->trimmed().isEmpty())
        order.customerAddress = deliverTo;
    order.status = statusOf(json.value(u"status"));
    order.subtotal = amountOf(json, {u"orderAmount", u"subtotal"}).value_or(0);
    order.gst = amountOf(json, {u"gstAmount", u"taxTotal", u"gst"}).value_or(0);
    order.total = amountOf(json, {u"grandTotal", u"totalAmount"}).value_or(0);
    // A total of 0 or less counts as not given: a subtotal of 500 and GST of 25 make it 525.
    if (order.total <= 0)
        order.total = order.subtotal + order.gst;
    order.advancePaid = amountOf(json, {u"recievedAmount", u"advancePaid"}).value_or(0);
    // The payments are summed only when the stated advance is 0, so the same money is not counted
    // twice.
    if (order.advancePaid == 0 && json.value(u"payments").isArray())
        order.advancePaid = completedPayments(json.value(u"payments"));
    // A paid order overrides whatever advance was found above, including the sum of payments.
    if (Json::text(json.value(u"paymentStatus")).toUpper() == u"PAID")
        order.advancePaid = order.total;
    // The floor keeps an overpayment from showing as a negative due: with an unparsable
    // "dueAmount", a total of 100 and an advance of 120 give -20, stored as 0.
    order.dueAmount =
        std::max(0.0, amountOf(json, {u"dueAmount"}).value_or(order.total - order.advancePaid));
    order.createdAt = createdAtOf(json);

    // "product" wins over "items" when both are present; with neither the order simply has no
    // lines.
    const QJsonValue lines = Json::firstPresent(json, {u"product", u"items"});
    if (!Json::isMissing(lines) && !lines.isArray())
        throw JsonTypeError::notA(u"product", u"a list");
    for (const QJsonValue line : lines.toArray()) {
        if (!line.isObject())
            throw JsonTypeError::notA(u"product", u"a list of objects");
        order.items.append(itemFromJson(line.toObject()));
    }
    order.id = Json::text(json.value(u"id"));
    order.orderNumber = Json::text(Json::firstPresent(json, {u"invoiceNumber", u"orderNumber"}));
    // A shop id that does not parse as an integer reads as 0 and does not fail the order.
    order.shopId = Json::parseInteger(Json::text(json.value(u"shopId"))).value_or(0);
    order.deliveryBoyId =
        Json::optionalText(Json::firstPresent(json, {u"pickedByUserId", u"deliveryBoyId"}));
    order.deliveredByUserId = Json::optionalText(json.value(u"deliveredByUserId"));
    return order;
}

} // namespace DeliveryOrderModel
