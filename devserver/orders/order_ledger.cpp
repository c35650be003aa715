#include "orders/order_ledger.h"

#include "catalogue/catalogue_stock.h"
#include "core/utils/checked_number.h"
#include "customers/credit_ledger.h"
#include "demo_store.h"
#include "envelope.h"
#include "orders/stock_shortage.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace {

constexpr double paisa = 0.005;

double paise(double amount)
{
    return std::round(amount * 100) / 100;
}

QString nowText()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

bool ofShop(const QJsonObject &record, const QString &shopId)
{
    return DemoStore::idText(record.value(u"shopId")) == shopId;
}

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

double numberOf(const QJsonObject &body, QStringView key)
{
    const QJsonValue value = body.value(key);
    return value.isDouble() && std::isfinite(value.toDouble()) ? value.toDouble() : 0;
}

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
    for (const QJsonValue &value : sent) {
        const QJsonObject line = value.toObject();
        const QString productId = DemoStore::idText(line.value(u"id"));
        const std::optional<QJsonObject> product = store.get(QStringLiteral("products"), productId);
        const double quantity = numberOf(line, u"quantity");
        const double amount = numberOf(line, u"amount");
        if (!product || !ofShop(*product, shopId)) {
            errors->insert(QStringLiteral("product"),
                           QStringLiteral("Unknown product %1").arg(productId));
            continue;
        }
        // A line's units are whole numbers of the dashboard's (an int) and its total a finite
        // rupee figure: a quantity or amount beyond those is refused, never stored.
        if (quantity <= 0 || amount < 0 || !CheckedNumber::truncated<int>(std::ceil(quantity)) ||
            !std::isfinite(amount * quantity * (1 + product->value(u"gstRate").toDouble() / 100))) {
            errors->insert(QStringLiteral("product"),
                           QStringLiteral("Bad quantity or amount for product %1").arg(productId));
            continue;
        }
        const double lineTotal = paise(amount * quantity);
        lines.subtotal += amount * quantity;
        lines.tax += amount * quantity * product->value(u"gstRate").toDouble() / 100;
        lines.rows.append(QJsonObject{{QStringLiteral("id"), productId},
                                      {QStringLiteral("productName"), product->value(u"name")},
                                      {QStringLiteral("unit"), product->value(u"unit")},
                                      {QStringLiteral("categoryId"), product->value(u"categoryId")},
                                      {QStringLiteral("amount"), amount},
                                      {QStringLiteral("quantity"), quantity},
                                      {QStringLiteral("lineTotal"), lineTotal}});
    }
    lines.subtotal = paise(lines.subtotal);
    lines.tax = paise(lines.tax);
    return lines;
}

QString invoiceNumber(const DemoStore &store, const QString &shopId)
{
    qsizetype count = 0;
    for (const QJsonValue &value : store.list(OrderLedger::collection))
        count += ofShop(value.toObject(), shopId) ? 1 : 0;
    return QStringLiteral("INV-%1-%2").arg(shopId).arg(count + 1, 6, 10, QLatin1Char('0'));
}

// The sale on the customer's record; what is left unpaid goes on the customer's credit account
// as a charge of the sale, the first entry of that account's ledger.
bool chargeCustomer(DemoStore &store, const QJsonObject &customer, const QJsonObject &order,
                    double paid, double due)
{
    if (due > paisa && !CreditLedger::record(store, customer,
                                             {.type = CreditLedger::charge,
                                              .amount = due,
                                              .description = QStringLiteral("Sale %1").arg(
                                                  order.value(u"invoiceNumber").toString()),
                                              .referenceType = QStringLiteral("ORDER"),
                                              .orderId = order.value(u"id")}))
        return false;
    const double total = order.value(u"grandTotal").toDouble();
    const QString id = DemoStore::idText(customer.value(u"id"));
    return store
        .update(
            QStringLiteral("customers"), id,
            {{QStringLiteral("totalLifetimeSpend"),
              paise(customer.value(u"totalLifetimeSpend").toDouble() + total)},
             {QStringLiteral("totalPaid"), paise(customer.value(u"totalPaid").toDouble() + paid)},
             {QStringLiteral("totalOrders"),
              CheckedNumber::sum(customer.value(u"totalOrders").toInt(), 1)},
             {QStringLiteral("lastOrderId"), order.value(u"id")},
             {QStringLiteral("lastOrderDate"), order.value(u"createdAt")}})
        .has_value();
}

} // namespace

namespace OrderLedger {

DevResponse place(DemoStore &store, const QString &shopId, const QString &userId,
                  const IdempotencyKey &key, const QJsonObject &body)
{
    const IdempotencyKeys::Seen seen = IdempotencyKeys::lookup(store, key);
    if (seen.refusal)
        return *seen.refusal;
    if (seen.resultId) {
        if (const std::optional<QJsonObject> booked = store.get(collection, *seen.resultId))
            return bookingAnswer(*booked);
    }

    QJsonObject errors;
    const Lines lines = linesOf(store, shopId, body, &errors);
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
    const double roundOff = numberOf(body, u"roundoffAmount");
    const double discount = numberOf(body, u"discountAmount");
    const double total = paise(lines.subtotal + lines.tax + roundOff - discount);
    if (!std::isfinite(total))
        errors.insert(QStringLiteral("orderAmount"), QStringLiteral("The total is too large"));
    const double received = numberOf(body, u"recievedAmount");
    const double paid = paymentType == u"credit" ? 0 : std::min(received, total);
    const double due = std::max(0.0, paise(total - paid));
    if (due > paisa && customerId.isEmpty())
        errors.insert(QStringLiteral("recievedAmount"),
                      QStringLiteral("A sale not paid in full needs a customer"));
    if (!errors.isEmpty())
        return Envelope::validationFailed(errors);
    if (std::optional<DevResponse> shortage = StockShortage::refusal(store, lines.rows))
        return *shortage;

    const QString now = nowText();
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
        order = store.insert(collection, record);
        if (!order ||
            !IdempotencyKeys::remember(store, key, DemoStore::idText(order->value(u"id"))))
            return false;
        for (const QJsonValue &value : lines.rows) {
            const QJsonObject line = value.toObject();
            const QString productId = line.value(u"id").toString();
            const std::optional<QJsonObject> product =
                store.get(QStringLiteral("products"), productId);
            if (product && product->value(u"manageInventory").toBool(true) &&
                !CatalogueStock::lowerStock(store, productId, line.value(u"quantity").toDouble()))
                return false;
        }
        return !customer || chargeCustomer(store, *customer, *order, paid, due);
    });
    if (!booked)
        return Envelope::error(500, QStringLiteral("The order could not be saved"));
    return bookingAnswer(*order);
}

DevResponse place(DemoStore &store, const QString &shopId, const QString &userId,
                  const QString &idempotencyKey, const QJsonObject &body)
{
    QJsonObject digested = body;
    digested.remove(QStringLiteral("orderTime"));
    return place(store, shopId, userId,
                 IdempotencyKey::forBody(idempotencyKey, userId,
                                         QStringLiteral("POST /orders shop ") + shopId, digested),
                 body);
}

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
