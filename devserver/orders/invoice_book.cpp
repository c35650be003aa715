/*
 * Turns booked orders into invoices at the moment they are asked for; no invoice record is stored
 * here. Reading goes from the shop's orders through a filter, a sort and a page cut, and only the
 * rows left are dressed up with product and customer data from the store. The payment status is
 * worked out from the order's state and amounts by one helper, which the filter, the invoice and
 * the shop totals share, so they agree. Taking an order back is the one path that writes, and it
 * leaves the change itself to the order state machine.
 */
#include "orders/invoice_book.h"

#include "demo_store.h"
#include "envelope.h"
#include "orders/order_ledger.h"
#include "orders/order_sales.h"
#include "validation/body_check.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <utility>

namespace InvoiceBookDetail {

// Amounts are doubles, so a due of 0.004 left by arithmetic counts as nothing owed, while a real
// paisa (0.01) still counts as owed.
constexpr double halfPaisa = 0.005;

// Rounds to two decimals, halves away from zero: 10.126 becomes 1012.6, then 1013, then 10.13.
double roundedToPaise(double amount)
{
    return std::round(amount * 100) / 100;
}

bool isReturned(const QJsonObject &order)
{
    return order.value(u"status").toString() == u"RETURNED";
}

double dueOf(const QJsonObject &order)
{
    // An order without the field reads as 0, which means nothing owed.
    return order.value(u"dueAmount").toDouble();
}

// The order's total less what is owed on it, and less what was owed when a cancel or a return
// took it off the customer's balance.
double paidOf(const QJsonObject &order)
{
    // A total of 500 with 200 owed gives 300 paid. If the 200 was later taken off the balance and
    // the due is 0, the result is still 300. The floor keeps a negative difference from showing as
    // a payment.
    return std::max(0.0, roundedToPaise(order.value(u"grandTotal").toDouble() - dueOf(order) -
                                        order.value(u"creditTakenOff").toDouble()));
}

bool isCancelled(const QJsonObject &order)
{
    return order.value(u"status").toString() == u"CANCELLED";
}

// The order's state is tested before its amounts, because a returned or cancelled order with
// nothing owed would otherwise show as PAID. For a total of 500, a due of 200 gives PARTIAL and a
// due of 500 gives UNPAID.
QString statusOf(const QJsonObject &order)
{
    if (isReturned(order))
        return QStringLiteral("REFUNDED");
    if (isCancelled(order))
        return QStringLiteral("CANCELLED");
    if (dueOf(order) <= halfPaisa)
        return QStringLiteral("PAID");
    return paidOf(order) > halfPaisa ? QStringLiteral("PARTIAL") : QStringLiteral("UNPAID");
}

bool contains(const QJsonValue &value, const QString &search)
{
    return value.toString().contains(search, Qt::CaseInsensitive);
}

// Keeps the ledger's order of rows. An empty status or search lets every row through; when both
// are given, a row has to pass both.
QList<QJsonObject> matching(const DemoStore &store, const QString &shopId,
                            const DevRequest &request)
{
    const QString status = request.queryValue(QStringLiteral("status")).trimmed().toUpper();
    const QString search = request.queryValue(QStringLiteral("search")).trimmed();
    // The phone is looked up by customer id rather than on the order, and the table is built only
    // when there is something to search for.
    const QHash<QString, QString> phones =
        search.isEmpty() ? QHash<QString, QString>() : OrderLedger::customerPhones(store, shopId);
    QList<QJsonObject> rows;
    for (const QJsonValue &value : OrderLedger::ordersOfShop(store, shopId)) {
        const QJsonObject order = value.toObject();
        // The client's "failed" filter asks for the invoices it shows as failed: cancelled ones.
        const QString shown = statusOf(order);
        if (!status.isEmpty() && shown != status && !(status == u"FAILED" && shown == u"CANCELLED"))
            continue;
        // A customer id missing from the table gives an empty phone, which cannot contain the
        // non-empty search text, so such an order can still match by number or name.
        if (!search.isEmpty() && !contains(order.value(u"invoiceNumber"), search) &&
            !contains(order.value(u"customerName"), search) &&
            !phones.value(DemoStore::idText(order.value(u"customerId")))
                 .contains(search, Qt::CaseInsensitive))
            continue;
        rows.append(order);
    }
    return rows;
}

// Sorts in place through a list of key and row pairs. The sort is stable, so rows with equal keys
// keep the order they came in, in both directions.
void sortRows(QList<QJsonObject> &rows, const QString &sort)
{
    // Each row's key is read once, not at every comparison: a large shop has 20,000 orders.
    const auto by = [&rows](auto key, bool descending) {
        // The key's type follows the function passed in: text for dates and names, a double for
        // amounts.
        QList<std::pair<decltype(key(QJsonObject())), QJsonObject>> keyed;
        keyed.reserve(rows.size());
        for (const QJsonObject &row : std::as_const(rows))
            keyed.append({key(row), row});
        std::stable_sort(
            keyed.begin(), keyed.end(), [descending](const auto &left, const auto &right) {
                // Descending swaps the operands instead of negating the result: equal keys must
                // compare false both ways, or the comparison breaks the strict ordering
                // std::stable_sort requires.
                return descending ? right.first < left.first : left.first < right.first;
            });
        for (qsizetype index = 0; index < rows.size(); ++index)
            rows[index] = keyed.at(index).second;
    };
    // Compared as text, which gives time order as long as the stamps share one ISO format and one
    // time zone.
    const auto date = [](const QJsonObject &order) { return order.value(u"createdAt").toString(); };
    const auto amount = [](const QJsonObject &order) {
        return order.value(u"grandTotal").toDouble();
    };
    const auto name = [](const QJsonObject &order) {
        return order.value(u"customerName").toString().toLower();
    };
    // An empty or unknown sort ends in the last branch, newest first, and is not refused.
    if (sort == u"date_asc")
        by(date, false);
    else if (sort == u"amount_desc")
        by(amount, true);
    else if (sort == u"amount_asc")
        by(amount, false);
    else if (sort == u"customer_name_asc")
        by(name, false);
    else if (sort == u"customer_name_desc")
        by(name, true);
    else
        by(date, true);
}

// Name, price and quantity come from the order line, so they stay as sold; the SKU and image come
// from the product as it is now. If the product is gone, its empty object yields an undefined SKU,
// which QJsonObject leaves out.
QJsonObject itemOf(const DemoStore &store, const QJsonObject &line)
{
    const QString productId = DemoStore::idText(line.value(u"id"));
    const QJsonObject product =
        store.get(QStringLiteral("products"), productId).value_or(QJsonObject());
    QJsonObject item{{QStringLiteral("id"), productId},
                     {QStringLiteral("name"), line.value(u"productName")},
                     {QStringLiteral("sku"), product.value(u"sku")},
                     {QStringLiteral("unitPrice"), line.value(u"amount")},
                     {QStringLiteral("unit"), line.value(u"unit")},
                     {QStringLiteral("quantity"), line.value(u"quantity")},
                     {QStringLiteral("totalAmount"), line.value(u"lineTotal")}};
    const QJsonValue image = product.value(u"imageUrl");
    if (image.isString() && !image.toString().isEmpty())
        item.insert(QStringLiteral("imageUrl"), image);
    return item;
}

} // namespace InvoiceBookDetail

namespace InvoiceBook {

QJsonObject presented(const DemoStore &store, const QJsonObject &order)
{
    using namespace InvoiceBookDetail;
    QJsonArray items;
    for (const QJsonValue &line : order.value(u"product").toArray())
        items.append(itemOf(store, line.toObject()));
    // A null customer id is sent as an empty string, so a walk-in sale still carries a text id.
    QJsonObject invoice{
        {QStringLiteral("id"), DemoStore::idText(order.value(u"id"))},
        {QStringLiteral("invoiceNumber"), order.value(u"invoiceNumber")},
        {QStringLiteral("customerId"),
         order.value(u"customerId").isNull()
             ? QJsonValue(QString())
             : QJsonValue(DemoStore::idText(order.value(u"customerId")))},
        {QStringLiteral("customerName"), order.value(u"customerName")},
        {QStringLiteral("items"), items},
        {QStringLiteral("paymentDetails"),
         QJsonObject{{QStringLiteral("total"), order.value(u"grandTotal")},
                     {QStringLiteral("amountPaid"), paidOf(order)},
                     {QStringLiteral("dueAmount"), dueOf(order)},
                     {QStringLiteral("subtotal"), order.value(u"orderAmount")},
                     {QStringLiteral("discountAmount"), order.value(u"discountAmount")},
                     {QStringLiteral("gst"), order.value(u"gstAmount")},
                     {QStringLiteral("roundoffAmount"), order.value(u"roundoffAmount")},
                     {QStringLiteral("method"), order.value(u"paymentType")},
                     {QStringLiteral("status"), statusOf(order)}}},
        {QStringLiteral("date"), order.value(u"createdAt")},
    };
    const QString customerId = DemoStore::idText(order.value(u"customerId"));
    // Added only when the customer's record is found; otherwise the invoice has just the name
    // saved on the order. Empty email and address are left out.
    if (const auto customer = store.get(QStringLiteral("customers"), customerId)) {
        QJsonObject shown{{QStringLiteral("name"), customer->value(u"name")},
                          {QStringLiteral("phone"), customer->value(u"phone")}};
        for (const QString &key : {QStringLiteral("email"), QStringLiteral("address")}) {
            const QJsonValue value = customer->value(key);
            if (value.isString() && !value.toString().isEmpty())
                shown.insert(key, value);
        }
        invoice.insert(QStringLiteral("customer"), shown);
    }
    if (isReturned(order)) {
        invoice.insert(QStringLiteral("returnedAt"), order.value(u"returnedAt"));
        const QString reason = order.value(u"returnReason").toString();
        if (!reason.isEmpty())
            invoice.insert(QStringLiteral("notes"), QStringLiteral("Returned: ") + reason);
    }
    return invoice;
}

DevResponse page(const DemoStore &store, const QString &shopId, const DevRequest &request)
{
    using namespace InvoiceBookDetail;
    QList<QJsonObject> rows = matching(store, shopId, request);
    sortRows(rows, request.queryValue(QStringLiteral("sort")));
    const int limit = Envelope::pageLimit(request);
    const int number = Envelope::pageNumber(request);
    QJsonArray shown;
    // Page numbers start at 1: page 3 with a limit of 20 shows rows 40 to 59. The multiplication
    // is done in qsizetype so a large page number does not overflow int. Past the last row the
    // loop adds nothing, but the answer still carries the full count.
    const qsizetype first = qsizetype(number - 1) * limit;
    for (qsizetype i = first; i < rows.size() && i < first + limit; ++i)
        shown.append(presented(store, rows.at(i)));
    return Envelope::pageOf(shown, rows.size(), number, limit);
}

// Returned and cancelled orders count in the total only, so paid plus pending can be less than it.
// PARTIAL and UNPAID both count as pending. Sums are rounded once, at the end.
QJsonObject stats(const DemoStore &store, const QString &shopId)
{
    using namespace InvoiceBookDetail;
    qint64 total = 0;
    qint64 paid = 0;
    qint64 pending = 0;
    double revenue = 0;
    double outstanding = 0;
    for (const QJsonValue &value : OrderLedger::ordersOfShop(store, shopId)) {
        const QJsonObject order = value.toObject();
        ++total;
        const QString status = statusOf(order);
        if (status == u"REFUNDED" || status == u"CANCELLED")
            continue;
        paid += status == u"PAID" ? 1 : 0;
        pending += status == u"PAID" ? 0 : 1;
        revenue += OrderSales::revenueOf(order);
        outstanding += dueOf(order);
    }
    return {{QStringLiteral("totalInvoices"), total},
            {QStringLiteral("paidCount"), paid},
            {QStringLiteral("pendingCount"), pending},
            {QStringLiteral("totalRevenue"), roundedToPaise(revenue)},
            {QStringLiteral("outstandingAmount"), roundedToPaise(outstanding)}};
}

// Checks for an earlier return first, then the body, and only then asks the state machine to move
// the order, so a refused body changes nothing.
DevResponse returnOrder(DemoStore &store, const QJsonObject &order, const OrderStates::Mover &mover,
                        const QJsonObject &body)
{
    using namespace InvoiceBookDetail;
    const QString number = order.value(u"invoiceNumber").toString();
    if (isReturned(order))
        return Envelope::error(409, QStringLiteral("Invoice %1 was already returned").arg(number));
    QJsonObject errors;
    BodyCheck::Fields read(body, &errors);
    const std::optional<QString> reason = read.text(u"reason", BodyCheck::Limits::longText);
    if (read.refused())
        return Envelope::validationFailed(errors);
    // Filled in by the move when it yields no outcome, and then passed on as the answer.
    DevResponse refused;
    const std::optional<OrderStates::Outcome> outcome = OrderStates::move(
        store, order, OrderStates::Move::takeBack, mover, reason.value_or(QString()), &refused);
    if (!outcome)
        return refused;
    // The refund is worked out from the order as handed in, before the move: 500 in total with 200
    // owed hands back 300. Units are rounded to three decimals, so weights of 0.1 and 0.2 add up
    // to 0.3 and not 0.30000000000000004.
    QJsonObject answer{
        {QStringLiteral("orderId"), DemoStore::idText(order.value(u"id"))},
        {QStringLiteral("invoiceNumber"), number},
        {QStringLiteral("restockedItems"), outcome->restockedLines},
        {QStringLiteral("restockedUnits"), std::round(outcome->restockedUnits * 1000) / 1000},
        {QStringLiteral("creditAdjusted"), outcome->creditTakenOff},
        {QStringLiteral("refundAmount"), paidOf(order)}};
    // Tests whether a balance is present, not its value, so a balance of 0 is still sent.
    if (outcome->customerBalance)
        answer.insert(QStringLiteral("customerBalance"), *outcome->customerBalance);
    return Envelope::ok(answer, QStringLiteral("Order returned"));
}

} // namespace InvoiceBook
