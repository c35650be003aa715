/*
 * Turns a sale request into a stored order and keeps stock, product sales and the customer's
 * figures in line with it. place first looks up the idempotency key, then gathers the faults of
 * the body in one errors object, checks the stock, and only then opens a single store change that
 * inserts the order, remembers the key, lowers the stock and calls chargeCustomer. takeOffCustomer
 * undoes the customer's share of a booking. The remaining functions read orders and customers for
 * lists, searches and details.
 */
#include "orders/order_ledger.h"

#include "catalogue/catalogue_stock.h"
#include "catalogue/product_sales.h"
#include "core/utils/checked_number.h"
#include "customers/credit_ledger.h"
#include "customers/customer_figures.h"
#include "demo_store.h"
#include "envelope.h"
#include "orders/ledger_payments.h"
#include "orders/stock_shortage.h"
#include "validation/body_check.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace {

// Half a paisa, the tolerance for comparing rupee amounts held as doubles: a due at or below it
// counts as paid.
constexpr double paisa = 0.005;

// Rounds to two decimals, as 10.126 to 10.13. This one has no range check, unlike the use of
// BodyCheck::paise below, whose result can be missing.
double paise(double amount)
{
    return std::round(amount * 100) / 100;
}

// UTC with milliseconds gives text of one fixed shape. LedgerPayments sorts orders by this text
// and OrderSales parses it with the same format, so a change here has to be made there too.
QString nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// Orders store shopId as a number while callers hold it as text, so both are compared as text.
bool ofShop(const QJsonObject &record, const QString &shopId)
{
    return DemoStore::idText(record.value(u"shopId")) == shopId;
}

// A first booking and a retry both answer through here from the stored order. A retry shows the
// order as it stands now, so a sale booked PARTIAL and settled since then answers PAID. Some
// fields change name on the way: orderAmount goes out as subtotal and gstAmount as taxTotal.
DevResponse bookingAnswer(const QJsonObject &order)
{
    return Envelope::created(
        QJsonObject{{QStringLiteral("id"), order.value(u"id")},
                    {QStringLiteral("invoiceNumber"), order.value(u"invoiceNumber")},
                    {QStringLiteral("orderType"), order.value(u"orderType")},
                    {QStringLiteral("paymentStatus"), order.value(u"paymentStatus")},
                    {QStringLiteral("grandTotal"), order.value(u"grandTotal")},
                    {QStringLiteral("subtotal"), order.value(u"orderAmount")},
                    {QStringLiteral("taxTotal"), order.value(u"gstAmount")},
                    {QStringLiteral("roundoffAmount"), order.value(u"roundoffAmount")},
                    {QStringLiteral("discountAmount"), order.value(u"discountAmount")}},
        QStringLiteral("Order placed"));
}

// The accepted lines and their sums. The sums stay unrounded while lines are added and are rounded
// once at the end of linesOf.
struct Lines
{
    QJsonArray rows;
    double subtotal = 0;
    double tax = 0;
};

// The body's lines priced from the sent amounts, taxed at the stored products' rates.
Lines linesOf(const DemoStore &store, const QString &shopId, const QJsonObject &body,
              QJsonObject *errors)
{
    Lines lines;
    const QJsonArray sent = body.value(u"product").toArray();
    if (sent.isEmpty())
        errors->insert(QStringLiteral("product"), QStringLiteral("At least one product is needed"));
    // The loop below stops at the same limit, so an oversized body is refused without a product
    // lookup for each of its lines.
    if (sent.size() > BodyCheck::Limits::lines)
        errors->insert(QStringLiteral("product"),
                       QStringLiteral("At most %1 lines").arg(BodyCheck::Limits::lines));
    for (qsizetype index = 0; index < sent.size() && index < BodyCheck::Limits::lines; ++index) {
        const QJsonObject line = sent.at(index).toObject();
        const QString productId = DemoStore::idText(line.value(u"id"));
        const std::optional<QJsonObject> product = store.get(QStringLiteral("products"), productId);
        // Another shop's product gets the same answer as one that does not exist. These messages
        // share the key "product", so a later one replaces an earlier one.
        if (!product || !ofShop(*product, shopId)) {
            errors->insert(QStringLiteral("product"),
                           QStringLiteral("Unknown product %1").arg(productId));
            continue;
        }
        // Whole units of piece goods, prices and quantities within the client's bounds.
        BodyCheck::Fields read(line, errors, QStringLiteral("product[%1].").arg(index));
        const std::optional<double> quantity =
            read.required(u"quantity", BodyCheck::forUnit(BodyCheck::quantity,
                                                          product->value(u"unit").toString()));
        const std::optional<double> price = read.required(u"amount", BodyCheck::unitPrice);
        if (quantity && *quantity <= 0)
            read.refuse(u"quantity", QStringLiteral("Must be above 0"));
        // A refused line has to stop here, because the code below reads price and quantity without
        // checking that they are there.
        if (read.refused())
            continue;
        const double amount = *price;
        const double lineTotal = paise(amount * *quantity);
        // The sum takes the unrounded product, not lineTotal. Three lines of 0.333 at 10.01 are
        // 3.33333 each: their line totals add up to 9.99, the subtotal becomes 10.00.
        lines.subtotal += amount * *quantity;
        // gstRate is a percentage of the line before any discount: 200 at a rate of 18 adds 36. A
        // product without a rate adds no tax.
        lines.tax += amount * *quantity * product->value(u"gstRate").toDouble() / 100;
        // Name, unit and category are copied into the order, so it keeps them as they were at
        // booking when the product changes later.
        lines.rows.append(QJsonObject{{QStringLiteral("id"), productId},
                                      {QStringLiteral("productName"), product->value(u"name")},
                                      {QStringLiteral("unit"), product->value(u"unit")},
                                      {QStringLiteral("categoryId"), product->value(u"categoryId")},
                                      {QStringLiteral("amount"), amount},
                                      {QStringLiteral("quantity"), *quantity},
                                      {QStringLiteral("lineTotal"), lineTotal}});
    }
    lines.subtotal = paise(lines.subtotal);
    lines.tax = paise(lines.tax);
    return lines;
}

// Counts the shop's stored orders and adds one, padded to six digits: shop 7 with 41 orders gives
// INV-7-000042. It has to run before the new order is inserted, or that order would count itself.
QString invoiceNumber(const DemoStore &store, const QString &shopId)
{
    qsizetype count = 0;
    for (const QJsonValue &value : store.list(OrderLedger::collection))
        count += ofShop(value.toObject(), shopId) ? 1 : 0;
    return QStringLiteral("INV-%1-%2").arg(shopId).arg(count + 1, 6, 10, QLatin1Char('0'));
}

// The sale on the customer's record; what is left unpaid goes on the customer's credit account
// as a charge of the sale, the first entry of that account's ledger, and an advance the
// customer holds pays it.
bool chargeCustomer(DemoStore &store, const QJsonObject &customer, const QJsonObject &order)
{
    // A positive balance is money the customer holds with the shop. It is read from the record as
    // it was before the sale, so the charge below does not lower it.
    const double advance = CreditLedger::balanceOf(customer);
    const double due = order.value(u"dueAmount").toDouble();
    // The whole due is charged first, even when an advance covers it. With an advance of 300 and a
    // due of 500, the ledger gets a charge of 500 and settle then pays 300 of the order, leaving
    // 200 due.
    if (due > paisa && !CreditLedger::record(store, customer, OrderLedger::saleCharge(order)))
        return false;
    const CustomerFigures::Share share = CustomerFigures::of(order);
    const QString id = DemoStore::idText(customer.value(u"id"));
    // These sums start from the customer as read before the booking, so this update has to come
    // before settle. Run afterwards, it would overwrite the totalPaid that settle had raised.
    const bool counted =
        store
            .update(QStringLiteral("customers"), id,
                    {{QStringLiteral("totalLifetimeSpend"),
                      paise(customer.value(u"totalLifetimeSpend").toDouble() + share.spend)},
                     {QStringLiteral("totalPaid"),
                      paise(customer.value(u"totalPaid").toDouble() + share.paid)},
                     {QStringLiteral("totalOrders"),
                      CheckedNumber::sum(customer.value(u"totalOrders").toInt(), share.orders)},
                     {QStringLiteral("lastOrderId"), order.value(u"id")},
                     {QStringLiteral("lastOrderDate"), order.value(u"createdAt")}})
            .has_value();
    // Without an advance or a due there is nothing to settle, and the update alone decides. settle
    // goes through the unpaid orders by age, so an older one would draw on the amount before this
    // sale does.
    return counted && (advance <= paisa || due <= paisa ||
                       LedgerPayments::settle(store, id, std::min(advance, due)).has_value());
}

} // namespace

namespace OrderLedger {

DevResponse place(DemoStore &store, const QString &shopId, const QString &userId,
                  const IdempotencyKey &key, const QJsonObject &body)
{
    // The key comes before the checks: a retry must get its booking back even if the stock or the
    // products have changed since and the same body would now be refused.
    const IdempotencyKeys::Seen seen = IdempotencyKeys::lookup(store, key);
    if (seen.refusal)
        return *seen.refusal;
    if (seen.resultId) {
        const std::optional<QJsonObject> booked = store.get(collection, *seen.resultId);
        return booked ? bookingAnswer(*booked) : IdempotencyKeys::resultDeleted();
    }

    // Faults are collected, not returned one by one, so the answer can name several fields at
    // once. Nothing is stored until this object has been found empty.
    QJsonObject errors;
    BodyCheck::textsWithin(body, &errors);
    const Lines lines = linesOf(store, shopId, body, &errors);
    // Any type other than exactly DELIVERY is booked as DINE_IN and is COMPLETED at once.
    const bool delivery = body.value(u"orderType").toString() == u"DELIVERY";
    const QString customerId = DemoStore::idText(body.value(u"customerId"));
    std::optional<QJsonObject> customer;
    if (!customerId.isEmpty()) {
        customer = store.get(QStringLiteral("customers"), customerId);
        if (!customer || !ofShop(*customer, shopId))
            errors.insert(QStringLiteral("customerId"), QStringLiteral("Unknown customer"));
    } else if (delivery) {
        errors.insert(QStringLiteral("customerId"), QStringLiteral("A delivery needs a customer"));
    }
    const QString paymentType = body.value(u"paymentType").toString();
    // A number sent as text is refused, not read as 0; a discount beyond the bill is refused
    // rather than booked as a negative total.
    BodyCheck::Fields read(body, &errors);
    // Rounding off can lower the bill as well as raise it, so its range goes below zero, unlike
    // the discount and the received amount.
    const BodyCheck::Range billRange{-BodyCheck::Limits::bill, BodyCheck::Limits::bill};
    // A missing or refused number is read as 0 so that the later checks can still run; a refusal
    // stays in errors and stops the booking.
    const double roundOff = read.number(u"roundoffAmount", billRange).value_or(0);
    const double discount =
        read.number(u"discountAmount", {0, BodyCheck::Limits::bill}).value_or(0);
    const double received =
        read.number(u"recievedAmount", {0, BodyCheck::Limits::bill}).value_or(0);
    // With a subtotal of 1000, tax of 50, a round-off of -0.25 and a discount of 49.75, the bill
    // is 1049.75 and the total 1000.
    const double bill = lines.subtotal + lines.tax + roundOff;
    if (discount > bill + paisa)
        errors.insert(QStringLiteral("discountAmount"),
                      QStringLiteral("The discount is larger than the bill"));
    const std::optional<double> checkedTotal = BodyCheck::paise(bill - discount);
    if (!checkedTotal || *checkedTotal < 0)
        errors.insert(QStringLiteral("orderAmount"),
                      QStringLiteral("The total must lie between 0 and %1")
                          .arg(QString::number(BodyCheck::Limits::bill, 'f', 0)));
    const double total = checkedTotal.value_or(0);
    // A credit sale counts as unpaid whatever amount was sent. Otherwise the paid part is capped
    // at the total: 1200 received on 1000 pays 1000 and leaves no due, while the order still
    // stores 1200 as received. With 600 received, 400 stays due.
    const double paid = paymentType == u"credit" ? 0 : std::min(received, total);
    const double due = std::max(0.0, paise(total - paid));
    // A payment refused for what was sent keeps that refusal: read as 0, it would leave the
    // bill unpaid and be refused for that instead.
    const bool receivedRefused = errors.contains(u"recievedAmount");
    // Tests the balance the charge would leave, such as 100 less a due of 400, giving -300, before
    // anything is written.
    if (!receivedRefused && customer && due > paisa &&
        !BodyCheck::paise(CreditLedger::balanceOf(*customer) - due))
        errors.insert(QStringLiteral("recievedAmount"),
                      QStringLiteral("The customer's balance would pass the largest one kept"));
    // A due needs a customer's account to stand on. The test is on the sent id, so an unknown
    // customer gets just the refusal for that and not this one too.
    if (!receivedRefused && due > paisa && customerId.isEmpty())
        errors.insert(QStringLiteral("recievedAmount"),
                      QStringLiteral("A sale not paid in full needs a customer"));
    if (!errors.isEmpty())
        return Envelope::validationFailed(errors);
    // Runs after the body is accepted, because lines.rows leaves out refused lines and would give
    // an incomplete demand for stock.
    if (std::optional<DevResponse> shortage = StockShortage::refusal(store, lines.rows))
        return *shortage;

    const QString now = nowText();
    // The customer's name is copied as it is at booking, and a walk-in sale stores a null
    // customerId. PARTIAL covers any due, so a credit sale with nothing paid carries it too. The
    // invoice number is counted here, ahead of the insert.
    const QJsonObject record{
        {QStringLiteral("shopId"), shopId.toLongLong()},
        {QStringLiteral("invoiceNumber"), invoiceNumber(store, shopId)},
        {QStringLiteral("idempotencyKey"), key.key},
        {QStringLiteral("userId"), userId},
        {QStringLiteral("customerId"),
         customer ? customer->value(u"id") : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("customerName"),
         customer ? customer->value(u"name") : QJsonValue(QStringLiteral("Walk-in Customer"))},
        {QStringLiteral("orderType"),
         delivery ? QStringLiteral("DELIVERY") : QStringLiteral("DINE_IN")},
        {QStringLiteral("takeAway"), !delivery},
        {QStringLiteral("status"),
         delivery ? QStringLiteral("PENDING") : QStringLiteral("COMPLETED")},
        {QStringLiteral("paymentType"), paymentType},
        {QStringLiteral("paymentStatus"),
         due > paisa ? QStringLiteral("PARTIAL") : QStringLiteral("PAID")},
        {QStringLiteral("product"), lines.rows},
        {QStringLiteral("orderAmount"), lines.subtotal},
        {QStringLiteral("gstAmount"), lines.tax},
        {QStringLiteral("roundoffAmount"), roundOff},
        {QStringLiteral("discountAmount"), discount},
        {QStringLiteral("grandTotal"), total},
        {QStringLiteral("recievedAmount"), received},
        {QStringLiteral("dueAmount"), due},
        {QStringLiteral("orderTime"), body.value(u"orderTime")},
        {QStringLiteral("createdAt"), now},
    };
    // The order, its stock changes and the customer's balance are one write: a restart finds
    // all of them or none, so a retry with the same key never answers a half-booked order.
    std::optional<QJsonObject> order;
    const bool booked = store.changeTogether([&] {
        // The insert comes first because the key, the product sales and the customer's ledger
        // entry refer to the stored order and its id.
        order = store.insert(collection, record);
        if (!order ||
            !IdempotencyKeys::remember(store, key, DemoStore::idText(order->value(u"id"))))
            return false;
        for (const QJsonValue &value : lines.rows) {
            const QJsonObject line = value.toObject();
            const QString productId = line.value(u"id").toString();
            const std::optional<QJsonObject> product =
                store.get(QStringLiteral("products"), productId);
            // A product without the manageInventory flag counts as tracked. Stock that cannot be
            // lowered fails the whole change, including the order just inserted.
            if (product && product->value(u"manageInventory").toBool(true) &&
                !CatalogueStock::lowerStock(store, productId, line.value(u"quantity").toDouble()))
                return false;
        }
        // The customer is charged with the order already in the store, since settle finds unpaid
        // orders by listing the collection and could not pay this one from an advance otherwise.
        if (!ProductSales::addSale(store, *order) ||
            (customer && !chargeCustomer(store, *customer, *order)))
            return false;
        // An advance may have lowered the due and turned PARTIAL into PAID in the store, so the
        // order is read again for the answer.
        order = store.get(collection, DemoStore::idText(order->value(u"id")));
        return order.has_value();
    });
    // order can hold a value even when the change failed, so booked is what decides.
    if (!booked)
        return Envelope::error(500, QStringLiteral("The order could not be saved"));
    return bookingAnswer(*order);
}

// Reads dueAmount as it stands at the call, so it has to be called before an advance settles the
// order. A sale of 1000 with 600 received gives a charge of 400.
CreditLedger::Entry saleCharge(const QJsonObject &order)
{
    return {.type = CreditLedger::charge,
            .amount = order.value(u"dueAmount").toDouble(),
            .description = QStringLiteral("Sale %1").arg(order.value(u"invoiceNumber").toString()),
            .referenceType = QStringLiteral("ORDER"),
            .orderId = order.value(u"id")};
}

// The counterpart of the figures in chargeCustomer. Later settlements lower the order's due and
// raise totalPaid alike, so the paid part taken off here includes them: 600 at booking and 400
// later take off 1000. The credit balance and the last order fields are not touched here.
bool takeOffCustomer(DemoStore &store, const QJsonObject &order)
{
    const QString id = DemoStore::idText(order.value(u"customerId"));
    const std::optional<QJsonObject> customer = store.get(QStringLiteral("customers"), id);
    if (!customer)
        return true;
    const CustomerFigures::Share share = CustomerFigures::of(order);
    // Stops at zero: taking 500 off a figure of 300 leaves 0, not -200.
    const auto less = [&customer](QStringView key, double amount) {
        return std::max(0.0, paise(customer->value(key).toDouble() - amount));
    };
    return store
        .update(QStringLiteral("customers"), id,
                {{QStringLiteral("totalLifetimeSpend"), less(u"totalLifetimeSpend", share.spend)},
                 {QStringLiteral("totalPaid"), less(u"totalPaid", share.paid)},
                 {QStringLiteral("totalOrders"),
                  std::max(0, customer->value(u"totalOrders").toInt() - share.orders)}})
        .has_value();
}

DevResponse place(DemoStore &store, const QString &shopId, const QString &userId,
                  const QString &idempotencyKey, const QJsonObject &body)
{
    // orderTime is left out of the body the key is bound to, so a retry sent with a new time still
    // matches its first request. The booking itself gets the full body and stores the time.
    QJsonObject digested = body;
    digested.remove(QStringLiteral("orderTime"));
    return place(store, shopId, userId,
                 IdempotencyKey::forBody(idempotencyKey, userId,
                                         QStringLiteral("POST /orders shop ") + shopId, digested),
                 body);
}

// Walks the stored list from its end; newest first rests on the store listing orders in the order
// they were booked.
QJsonArray ordersOfShop(const DemoStore &store, const QString &shopId)
{
    QJsonArray orders;
    const QJsonArray all = store.list(collection);
    for (qsizetype i = all.size() - 1; i >= 0; --i) {
        if (ofShop(all.at(i).toObject(), shopId))
            orders.append(all.at(i));
    }
    return orders;
}

// Reads the customers once into a hash, so a search through many orders needs no store lookup per
// order. A customer without a phone is kept with an empty text.
QHash<QString, QString> customerPhones(const DemoStore &store, const QString &shopId)
{
    QHash<QString, QString> phones;
    for (const QJsonValue &value : store.list(QStringLiteral("customers"))) {
        const QJsonObject customer = value.toObject();
        if (DemoStore::idText(customer.value(u"shopId")) == shopId)
            phones.insert(DemoStore::idText(customer.value(u"id")),
                          customer.value(u"phone").toString());
    }
    return phones;
}

// Works on a copy and drops the idempotency key from what is shown. The customer object comes from
// the current record, while customerName stays as booked, so the two can differ after a rename. A
// walk-in order, or one whose customer is gone, gets no customer object.
QJsonObject presented(const DemoStore &store, const QJsonObject &order)
{
    QJsonObject shown = order;
    shown.remove(QStringLiteral("idempotencyKey"));
    const QString customerId = DemoStore::idText(order.value(u"customerId"));
    if (const auto customer = store.get(QStringLiteral("customers"), customerId)) {
        shown.insert(QStringLiteral("customer"),
                     QJsonObject{{QStringLiteral("id"), customer->value(u"id")},
                                 {QStringLiteral("name"), customer->value(u"name")},
                                 {QStringLiteral("phone"), customer->value(u"phone")},
                                 {QStringLiteral("address"), customer->value(u"address")}});
    }
    return shown;
}

} // namespace OrderLedger
