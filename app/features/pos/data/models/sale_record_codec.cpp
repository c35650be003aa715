/*
 * Converts sale records between the domain structs and their stored JSON, checking types, text
 * lengths and most figures on the way in. Larger records are built from smaller ones: a booked
 * sale holds the order request that was sent, a request or a held order holds cart lines, and a
 * line holds its product. Stored text goes through parseObject first, and the resulting object
 * goes to the decoder for its kind. The first bad member throws, so a caller gets a complete
 * record or none of it. No state is kept between calls.
 */
#include "features/pos/data/models/sale_record_codec.h"

#include "features/pos/domain/entities/sale_bounds.h"
#include "features/products/data/models/product_model.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace SaleRecordCodec {
namespace {

using SaleBounds::maxLongText;
using SaleBounds::maxShortText;

// The member names must match those decodeProduct reads. A name changed on one side alone makes
// stored records fail to read if the member is required, or silently lose its value if it is
// optional.
OrderedJson encodeProduct(const Product &product)
{
    using ProductModelDetail::nullable;
    OrderedJson json = OrderedJson::object();
    // An optional without a value still gets its member, so the record has the same member list
    // for every product. The optional readers take null and a missing member alike as no value.
    json.insert(u"id"_s, product.id)
        .insert(u"name"_s, product.name)
        .insert(u"sku"_s, product.sku)
        .insert(u"categoryId"_s, product.categoryId)
        .insert(u"categoryName"_s, product.categoryName)
        .insert(u"price"_s, product.price)
        .insert(u"currentStock"_s, product.currentStock)
        .insert(u"unit"_s, product.unit)
        .insert(u"lowStockThreshold"_s, product.lowStockThreshold)
        .insert(u"imageUrl"_s, nullable(product.imageUrl))
        .insert(u"description"_s, nullable(product.description))
        .insert(u"totalSold"_s, product.totalSold)
        .insert(u"revenueGenerated"_s, product.revenueGenerated)
        .insert(u"lastSoldDate"_s, nullable(product.lastSoldDate))
        .insert(u"lastPurchasedDate"_s, nullable(product.lastPurchasedDate))
        .insert(u"lastPurchasedQuantity"_s, product.lastPurchasedQuantity
                                                ? OrderedJson(*product.lastPurchasedQuantity)
                                                : OrderedJson())
        .insert(u"weeklySalesTrend"_s, nullable(product.weeklySalesTrend))
        .insert(u"monthlySalesTrend"_s, nullable(product.monthlySalesTrend))
        .insert(u"gstRate"_s, product.gstRate)
        .insert(u"manageInventory"_s, product.manageInventory);
    return json;
}

// These words are the stored form of the size, and decodeHeldOrder compares against the same ones.
// Small leaves the switch and shares the final return with any value outside the enumerators. With
// no default label, a compiler that warns about unhandled enumerators will point here when a size
// is added.
const char *sizeName(HeldOrderSize size)
{
    switch (size) {
    case HeldOrderSize::medium:
        return "medium";
    case HeldOrderSize::large:
        return "large";
    case HeldOrderSize::small:
        break;
    }
    return "small";
}

// Being noreturn, it lets the readers use a value straight after their check without a return in
// the failing branch. The second argument finishes the sentence: fail("price", "a number") gives
// the message "price" is not a number, with the key in quotes.
[[noreturn]] void fail(const QString &key, const char *expected)
{
    // Both values are filled in by one arg call, so a percent sign and digit inside the key are
    // not taken for a second placeholder.
    throw SaleRecordError(
        QStringLiteral("\"%1\" is not %2").arg(key, QLatin1String(expected)).toStdString());
}

// A text longer than its kind takes was not written by this client: the record does not read.
QString boundedText(const QJsonValue &value, const QString &key, qsizetype maxLength)
{
    QString text = value.toString();
    // The size counts UTF-16 units, so a character outside the basic plane, such as most emoji,
    // counts as two. A text of exactly maxLength units passes.
    if (text.size() > maxLength)
        throw SaleRecordError(QStringLiteral("\"%1\" is longer than %2 characters")
                                  .arg(key)
                                  .arg(maxLength)
                                  .toStdString());
    return text;
}

// A missing member comes back as undefined and fails the same check as a wrong type. An empty text
// passes, so a caller that needs content has to test for it, as decodeOrderRequest does for its
// key.
QString requiredText(const QJsonObject &json, const QString &key, qsizetype maxLength)
{
    const QJsonValue value = json.value(key);
    if (!value.isString())
        fail(key, "a text");
    return boundedText(value, key, maxLength);
}

// Checks the type only. The product's stock and low-stock threshold are read this way, so a
// negative figure there is accepted. Whole numbers pass too, since isDouble is true for any JSON
// number.
double requiredNumber(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (!value.isDouble())
        fail(key, "a number");
    return value.toDouble();
}

// A figure beyond the service's bounds (an infinite price, a quantity of 1e19) is no sale.
double requiredNumber(const QJsonObject &json, const QString &key, SaleBounds::Range range)
{
    // The type is settled first, so a missing figure is reported as not a number and only a real
    // number can be reported as out of bounds.
    const double number = requiredNumber(json, key);
    if (!range.holds(number))
        fail(key, "a number within the service's bounds");
    return number;
}

// Qt keeps a missing member (undefined) apart from a stored null, so both have to be tested for
// the two to count as no value.
bool isAbsentOrNull(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// A member of the wrong type throws instead of reading as none, so damage is not mistaken for an
// empty field. An empty text comes back as a set optional holding an empty string.
std::optional<QString> optionalTextOf(const QJsonObject &json, const QString &key,
                                      qsizetype maxLength)
{
    const QJsonValue value = json.value(key);
    if (isAbsentOrNull(value))
        return std::nullopt;
    if (!value.isString())
        fail(key, "a text or null");
    return boundedText(value, key, maxLength);
}

std::optional<double> optionalNumberOf(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (isAbsentOrNull(value))
        return std::nullopt;
    if (!value.isDouble())
        fail(key, "a number or null");
    return value.toDouble();
}

// A text that is not a date reads as none.
std::optional<QDateTime> optionalDateOf(const QJsonObject &json, const QString &key)
{
    // Only the content of the text is treated leniently: "soon" reads as no date, while a number
    // in its place, or a text beyond maxShortText, still throws.
    const std::optional<QString> text = optionalTextOf(json, key, maxShortText);
    if (!text)
        return std::nullopt;
    const QDateTime date = QDateTime::fromString(*text, Qt::ISODateWithMs);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

// An empty list comes back as a set optional with no numbers, distinct from none. One element that
// is not a number refuses the whole list, so positions in a trend never shift.
std::optional<QList<double>> optionalNumbersOf(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (isAbsentOrNull(value))
        return std::nullopt;
    if (!value.isArray())
        fail(key, "a list of numbers or null");
    QList<double> numbers;
    for (const QJsonValue element : value.toArray()) {
        if (!element.isDouble())
            fail(key, "a list of numbers or null");
        numbers.append(element.toDouble());
    }
    return numbers;
}

// Without the check, toObject would turn a missing member into an empty object, and the error
// would name some inner member instead of the one that is really absent.
QJsonObject requiredObject(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    if (!value.isObject())
        fail(key, "an object");
    return value.toObject();
}

// Two members may be missing and then take defaults: totalSold becomes 0 and manageInventory
// becomes true. They are checked ahead of the rest, so a bad totalSold is reported before a bad
// id.
Product decodeProduct(const QJsonObject &json)
{
    const QJsonValue totalSold = json.value(u"totalSold"_s);
    // toInteger gives 0 for a number with a fraction, so converting back exposes it: 2.5 becomes
    // 0, which differs from 2.5 and fails, while 12 stays 12 and passes. A stored null is refused
    // as well, since only a missing member is excused.
    if (!totalSold.isUndefined() &&
        !(totalSold.isDouble() && totalSold.toDouble() == double(totalSold.toInteger())))
        fail(u"totalSold"_s, "a whole number");
    const QJsonValue manageInventory = json.value(u"manageInventory"_s);
    // Only a missing flag reaches the default given to toBool below; null or any other type is
    // refused here.
    if (!manageInventory.isUndefined() && !manageInventory.isBool())
        fail(u"manageInventory"_s, "a flag");
    // Braced initialisers run in the order written, so with several bad members the first one
    // listed here is named. Designated initialisers must also follow the struct's own member
    // order, which differs from the order the JSON is written in.
    return Product{
        .id = requiredText(json, u"id"_s, maxLongText),
        .name = requiredText(json, u"name"_s, maxShortText),
        .sku = requiredText(json, u"sku"_s, maxShortText),
        .categoryId = requiredText(json, u"categoryId"_s, maxLongText),
        .categoryName = requiredText(json, u"categoryName"_s, maxShortText),
        .price = requiredNumber(json, u"price"_s, SaleBounds::unitPrice),
        .currentStock = requiredNumber(json, u"currentStock"_s),
        .unit = requiredText(json, u"unit"_s, maxShortText),
        .imageUrl = optionalTextOf(json, u"imageUrl"_s, maxLongText),
        .lowStockThreshold = requiredNumber(json, u"lowStockThreshold"_s),
        .description = optionalTextOf(json, u"description"_s, maxLongText),
        .gstRate = requiredNumber(json, u"gstRate"_s, SaleBounds::gstRate),
        .totalSold = totalSold.toInteger(),
        .revenueGenerated = optionalNumberOf(json, u"revenueGenerated"_s).value_or(0),
        .lastSoldDate = optionalDateOf(json, u"lastSoldDate"_s),
        .lastPurchasedDate = optionalDateOf(json, u"lastPurchasedDate"_s),
        .lastPurchasedQuantity = optionalNumberOf(json, u"lastPurchasedQuantity"_s),
        .weeklySalesTrend = optionalNumbersOf(json, u"weeklySalesTrend"_s),
        .monthlySalesTrend = optionalNumbersOf(json, u"monthlySalesTrend"_s),
        .manageInventory = manageInventory.toBool(true),
    };
}

// An empty list is accepted. One line that does not decode throws out of the whole call, so an
// order is never restored with some of its lines missing.
QList<CartItem> requiredLines(const QJsonObject &json, const QString &key)
{
    const QJsonValue items = json.value(key);
    if (!items.isArray())
        fail(key, "a list");
    QList<CartItem> lines;
    for (const QJsonValue item : items.toArray()) {
        if (!item.isObject())
            fail(key, "a list of objects");
        lines.append(decodeCartItem(item.toObject()));
    }
    return lines;
}

OrderedJson encodeLines(const QList<CartItem> &lines)
{
    // Starting from an explicit array means that no lines are still written as a list, which
    // requiredLines insists on.
    OrderedJson items = OrderedJson::array();
    for (const CartItem &item : lines)
        items.append(encodeCartItem(item));
    return items;
}

// The service takes only the customer's id. The name and phone kept beside the sale (shown on
// its checkout again and printed on its receipt) are kept to a form line's length, so a customer
// the service named at greater length can still be sold to.
OrderedJson encodeCustomer(const std::optional<PosCustomer> &customer)
{
    // decodeCustomer reads the empty value written here as a sale without a customer.
    if (!customer)
        return OrderedJson();
    // The cut uses the same limit decodeCustomer checks. A longer phone or name stored whole would
    // be refused on reading, and the entire order would be lost with it.
    const std::optional<QString> phone =
        customer->phone ? std::optional(customer->phone->left(maxShortText)) : std::nullopt;
    OrderedJson json = OrderedJson::object();
    // The colour is widened to qint64 because the upper half of the quint32 range does not fit a
    // 32-bit int: 4278190080 is past 2147483647.
    json.insert(u"id"_s, customer->id)
        .insert(u"name"_s, customer->name.left(maxShortText))
        .insert(u"phone"_s, ProductModelDetail::nullable(phone))
        .insert(u"dueAmount"_s, customer->dueAmount)
        .insert(u"walletBalance"_s, customer->walletBalance)
        .insert(u"avatarColorValue"_s, qint64(customer->avatarColorValue));
    return json;
}

// Takes the raw value instead of an object because having no customer is legal. Once an object is
// there, its members other than phone are required.
std::optional<PosCustomer> decodeCustomer(const QJsonValue &value)
{
    if (isAbsentOrNull(value))
        return std::nullopt;
    if (!value.isObject())
        fail(u"customer"_s, "an object or null");
    const QJsonObject json = value.toObject();
    const QJsonValue colour = json.value(u"avatarColorValue"_s);
    if (!colour.isDouble())
        fail(u"avatarColorValue"_s, "a whole number");
    // The colour is read with toInteger, since toInt would give its default of 0 for a value past
    // the int range. The due and the wallet balance are checked against signedAmount, not the
    // amount range used for totals.
    return PosCustomer{.id = requiredText(json, u"id"_s, maxLongText),
                       .name = requiredText(json, u"name"_s, maxShortText),
                       .phone = optionalTextOf(json, u"phone"_s, maxShortText),
                       .dueAmount = requiredNumber(json, u"dueAmount"_s, SaleBounds::signedAmount),
                       .walletBalance =
                           requiredNumber(json, u"walletBalance"_s, SaleBounds::signedAmount),
                       .avatarColorValue = static_cast<quint32>(colour.toInteger())};
}

} // namespace

// The whole product is stored with the line, not just its id, so a line can be read back without
// the catalogue and keeps the price it had when saved.
OrderedJson encodeCartItem(const CartItem &item)
{
    OrderedJson json = OrderedJson::object();
    json.insert(u"id"_s, item.id)
        .insert(u"quantity"_s, item.quantity)
        .insert(u"product"_s, encodeProduct(item.product));
    return json;
}

OrderedJson encodeHeldOrder(const HeldOrder &order)
{
    // The lines are encoded first and then moved into the record, which avoids a second copy of a
    // possibly long list.
    OrderedJson items = encodeLines(order.items);
    OrderedJson json = OrderedJson::object();
    json.insert(u"id"_s, order.id)
        .insert(u"orderNumber"_s, order.orderNumber)
        .insert(u"displayIndex"_s, order.displayIndex)
        .insert(u"customerName"_s, order.customerName)
        .insert(u"customerPhone"_s, ProductModelDetail::nullable(order.customerPhone))
        .insert(u"avatarColorValue"_s, qint64(order.avatarColorValue))
        .insert(u"subtotal"_s, order.subtotal)
        .insert(u"gst"_s, order.gst)
        .insert(u"total"_s, order.total)
        .insert(u"heldAt"_s, order.heldAt.toString(Qt::ISODateWithMs))
        .insert(u"sizeTag"_s, sizeName(order.sizeTag))
        .insert(u"items"_s, std::move(items));
    return json;
}

CartItem decodeCartItem(const QJsonObject &json)
{
    // Members are looked up by name, so it does not matter that the JSON has quantity before
    // product while the struct has them the other way round.
    return CartItem{.id = requiredText(json, u"id"_s, maxLongText),
                    .product = decodeProduct(requiredObject(json, u"product"_s)),
                    .quantity = requiredNumber(json, u"quantity"_s, SaleBounds::quantity)};
}

// The stored subtotal, GST and total are each checked against the amount bounds but are neither
// recalculated from the lines nor compared with one another.
HeldOrder decodeHeldOrder(const QJsonObject &json)
{
    const QJsonValue displayIndex = json.value(u"displayIndex"_s);
    if (!displayIndex.isDouble())
        fail(u"displayIndex"_s, "a whole number");
    const QJsonValue colour = json.value(u"avatarColorValue"_s);
    if (!colour.isDouble())
        fail(u"avatarColorValue"_s, "a whole number");
    QDateTime heldAt =
        QDateTime::fromString(requiredText(json, u"heldAt"_s, maxShortText), Qt::ISODateWithMs);
    // Unlike the product's dates, this one is required: a text that is not a date refuses the held
    // order.
    if (!heldAt.isValid())
        fail(u"heldAt"_s, "a date");
    const QList<CartItem> lines = requiredLines(json, u"items"_s);
    // The tag must be present and a text, but an unknown word is not an error: "medium" and
    // "large" are matched exactly, and anything else reads as small.
    const QString size = requiredText(json, u"sizeTag"_s, maxShortText);
    return HeldOrder{
        .id = requiredText(json, u"id"_s, maxLongText),
        .orderNumber = requiredText(json, u"orderNumber"_s, maxShortText),
        .displayIndex = displayIndex.toInt(),
        .customerName = requiredText(json, u"customerName"_s, maxShortText),
        .customerPhone = optionalTextOf(json, u"customerPhone"_s, maxShortText),
        .avatarColorValue = static_cast<quint32>(colour.toInteger()),
        .items = lines,
        .subtotal = requiredNumber(json, u"subtotal"_s, SaleBounds::amount),
        .gst = requiredNumber(json, u"gst"_s, SaleBounds::amount),
        .total = requiredNumber(json, u"total"_s, SaleBounds::amount),
        .heldAt = heldAt,
        .sizeTag = size == u"medium"_s  ? HeldOrderSize::medium
                   : size == u"large"_s ? HeldOrderSize::large
                                        : HeldOrderSize::small,
    };
}

// The request's shopId is not written. PosRepositoryImpl::getUnansweredOrder puts it back from the
// scope the order was stored under.
OrderedJson encodeOrderRequest(const PosCheckoutRequest &request)
{
    OrderedJson json = OrderedJson::object();
    json.insert(u"idempotencyKey"_s, request.idempotencyKey)
        .insert(u"customer"_s, encodeCustomer(request.customer))
        .insert(u"isDelivery"_s, request.isDelivery)
        .insert(u"paymentMethod"_s, PaymentMethods::name(request.paymentMethod))
        .insert(u"amountReceived"_s, request.amountReceived)
        .insert(u"discountAmount"_s, request.discountAmount)
        .insert(u"roundOffAmount"_s, request.roundOffAmount)
        .insert(u"billTotal"_s, request.billTotal)
        .insert(u"items"_s, encodeLines(request.items));
    // A request without a valid time gets no member at all. Converting to UTC keeps the same
    // moment even if the device's time zone changes before the order is read again.
    if (request.orderTime.isValid())
        json.insert(u"orderTime"_s, request.orderTime.toUTC().toString(Qt::ISODateWithMs));
    return json;
}

PosCheckoutRequest decodeOrderRequest(const QJsonObject &json)
{
    const QJsonValue isDelivery = json.value(u"isDelivery"_s);
    if (!isDelivery.isBool())
        fail(u"isDelivery"_s, "a flag");
    const std::optional<PaymentMethod> method =
        PaymentMethods::fromName(requiredText(json, u"paymentMethod"_s, maxShortText));
    // An unknown method is refused instead of replaced by a default, since a guess would change
    // how the sale is recorded as paid.
    if (!method)
        fail(u"paymentMethod"_s, "a payment method");
    const QString key = requiredText(json, u"idempotencyKey"_s, maxLongText);
    // The key goes out with the order when it is placed, so a stored order without one could not
    // be sent again as the same order.
    if (key.isEmpty())
        fail(u"idempotencyKey"_s, "a key");
    // Absent from orders stored before it was kept: sent with the time of sending.
    const QDateTime orderTime =
        QDateTime::fromString(json.value(u"orderTime"_s).toString(), Qt::ISODateWithMs);
    // A missing or unreadable orderTime stays an invalid QDateTime without an error. Encoding the
    // request again leaves the member out, and checkout puts in the current time.
    return PosCheckoutRequest{
        .customer = decodeCustomer(json.value(u"customer"_s)),
        .isDelivery = isDelivery.toBool(),
        .items = requiredLines(json, u"items"_s),
        .paymentMethod = *method,
        .amountReceived = requiredNumber(json, u"amountReceived"_s, SaleBounds::amount),
        .discountAmount = requiredNumber(json, u"discountAmount"_s, SaleBounds::amount),
        .roundOffAmount = requiredNumber(json, u"roundOffAmount"_s, SaleBounds::signedAmount),
        .billTotal = requiredNumber(json, u"billTotal"_s, SaleBounds::amount),
        .idempotencyKey = key,
        .orderTime = orderTime,
    };
}

// The request and the service's answer are kept as separate objects because they share member
// names: isDelivery, discountAmount and roundOffAmount appear in both and may differ.
OrderedJson encodeBookedSale(const BookedSale &sale)
{
    const PosCheckoutResult &result = sale.result;
    OrderedJson booked = OrderedJson::object();
    booked.insert(u"invoiceNumber"_s, result.invoiceNumber)
        .insert(u"grandTotal"_s, result.grandTotal)
        .insert(u"subtotal"_s, result.subtotal)
        .insert(u"taxTotal"_s, result.taxTotal)
        .insert(u"roundOffAmount"_s, result.roundOffAmount)
        .insert(u"discountAmount"_s, result.discountAmount)
        .insert(u"isPartialPayment"_s, result.isPartialPayment)
        .insert(u"isDelivery"_s, result.isDelivery)
        .insert(u"answerUnreadable"_s, result.answerUnreadable);
    OrderedJson json = OrderedJson::object();
    json.insert(u"sent"_s, encodeOrderRequest(sale.sent))
        .insert(u"result"_s, std::move(booked))
        .insert(u"cashierName"_s, sale.cashierName);
    return json;
}

BookedSale decodeBookedSale(const QJsonObject &json)
{
    const QJsonObject result = requiredObject(json, u"result"_s);
    // Reads from the inner result object, not from the outer record. These flags have no default:
    // a missing one throws, unlike the product's manageInventory.
    const auto flag = [&result](const QString &key) {
        const QJsonValue value = result.value(key);
        if (!value.isBool())
            fail(key, "a flag");
        return value.toBool();
    };
    return BookedSale{
        .sent = decodeOrderRequest(requiredObject(json, u"sent"_s)),
        .result =
            PosCheckoutResult{
                .invoiceNumber = requiredText(result, u"invoiceNumber"_s, maxShortText),
                .grandTotal = requiredNumber(result, u"grandTotal"_s, SaleBounds::amount),
                .subtotal = requiredNumber(result, u"subtotal"_s, SaleBounds::amount),
                .taxTotal = requiredNumber(result, u"taxTotal"_s, SaleBounds::amount),
                .roundOffAmount =
                    requiredNumber(result, u"roundOffAmount"_s, SaleBounds::signedAmount),
                .discountAmount = requiredNumber(result, u"discountAmount"_s, SaleBounds::amount),
                .isPartialPayment = flag(u"isPartialPayment"_s),
                .isDelivery = flag(u"isDelivery"_s),
                .answerUnreadable = flag(u"answerUnreadable"_s),
            },
        .cashierName = requiredText(json, u"cashierName"_s, maxShortText),
    };
}

QJsonObject parseObject(const QString &text)
{
    // Malformed text gives a null document, so the one isObject test covers both failures. A text
    // such as [1] parses without error and gets the fixed message; broken syntax gets the parser's
    // own. An empty object passes here and fails later in the decoder.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (!document.isObject())
        throw SaleRecordError(error.error == QJsonParseError::NoError
                                  ? std::string("not a JSON object")
                                  : error.errorString().toStdString());
    return document.object();
}

} // namespace SaleRecordCodec
