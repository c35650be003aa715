/*
 * Spreads money over a customer's open orders and keeps the order records, the customer's
 * totalPaid and the ledger entry in step. receive opens one store change, has settle do the
 * spreading, then records the ledger entry with the list settle gave back. settle takes the open
 * orders from unpaidOrdersOf, lets applyTo work out each share on a copy, and writes that copy
 * back. A missing result means failure and makes the surrounding change fail, while an empty list
 * is a success with nothing to settle.
 */
#include "orders/ledger_payments.h"

#include "customers/customer_book.h"
#include "demo_store.h"
#include "orders/order_ledger.h"
#include "orders/order_sales.h"

#include <QList>
#include <algorithm>

namespace LedgerPaymentsDetail {

// Amounts are kept to the paisa (0.01), so anything under half of one is rounding noise of doubles
// and counts as nothing owed.
constexpr double halfPaisa = 0.005;

// Holds just the id and the sort key; settle reads the full order again by id before changing it.
struct Unpaid
{
    QString id;
    QString createdAt;
};

// The customer's orders that still stand and owe something, oldest first.
QList<Unpaid> unpaidOrdersOf(const DemoStore &store, const QString &customerId)
{
    QList<Unpaid> unpaid;
    for (const QJsonValue &value : store.list(OrderLedger::collection)) {
        const QJsonObject order = value.toObject();
        if (DemoStore::idText(order.value(u"customerId")) != customerId ||
            !OrderSales::counts(order) || order.value(u"dueAmount").toDouble() <= halfPaisa)
            continue;
        unpaid.append(
            {DemoStore::idText(order.value(u"id")), order.value(u"createdAt").toString()});
    }
    // Booking writes createdAt as UTC text of one fixed shape, so comparing the text compares the
    // times. The stable sort keeps orders of the same millisecond in the store's order.
    std::stable_sort(unpaid.begin(), unpaid.end(), [](const Unpaid &left, const Unpaid &right) {
        return left.createdAt < right.createdAt;
    });
    return unpaid;
}

} // namespace LedgerPaymentsDetail

namespace LedgerPayments {

// Changes just the object it is given; the caller has to store it. With 500 due and an amount of
// 200 it takes 200, leaves 300 due and marks the order PARTIAL; with an amount of 700 it takes 500
// and marks it PAID.
double applyTo(QJsonObject &order, double amount)
{
    using namespace LedgerPaymentsDetail;
    const double due = order.value(u"dueAmount").toDouble();
    const double taken = OrderSales::roundedRupees(std::min(due, amount));
    // A zero or negative amount also ends here, before any field of the order is touched.
    if (taken < halfPaisa)
        return 0;
    const double left = OrderSales::roundedRupees(due - taken);
    order.insert(QStringLiteral("dueAmount"), left);
    order.insert(QStringLiteral("paidOnLedger"),
                 OrderSales::roundedRupees(order.value(u"paidOnLedger").toDouble() + taken));
    order.insert(QStringLiteral("paymentStatus"),
                 left > halfPaisa ? QStringLiteral("PARTIAL") : QStringLiteral("PAID"));
    return taken;
}

std::optional<QJsonArray> settle(DemoStore &store, const QString &customerId, double amount)
{
    using namespace LedgerPaymentsDetail;
    QJsonArray settled;
    // A running remainder: 1000 against dues of 300, 500 and 400 gives 300, 500 and 200, and the
    // third order stays PARTIAL with 200 due.
    double left = OrderSales::roundedRupees(amount);
    double applied = 0;
    for (const Unpaid &unpaid : unpaidOrdersOf(store, customerId)) {
        if (left < halfPaisa)
            break;
        QJsonObject order = store.get(OrderLedger::collection, unpaid.id).value_or(QJsonObject());
        const double taken = applyTo(order, left);
        // Orders updated earlier in the loop are already changed by now, so the caller's store
        // change has to fail as well to undo them.
        if (!store.update(OrderLedger::collection, unpaid.id, order))
            return std::nullopt;
        left = OrderSales::roundedRupees(left - taken);
        applied += taken;
        settled.append(QJsonObject{{QStringLiteral("orderId"), order.value(u"id")},
                                   {QStringLiteral("invoiceNumber"), order.value(u"invoiceNumber")},
                                   {QStringLiteral("amount"), taken}});
    }
    if (settled.isEmpty())
        return settled;
    const std::optional<QJsonObject> customer = store.get(CustomerBook::collection, customerId);
    if (!customer)
        return std::nullopt;
    // The customer is written once with the sum of the shares, after the loop, so totalPaid grows
    // by exactly what the orders took.
    const bool counted =
        store
            .update(CustomerBook::collection, customerId,
                    {{QStringLiteral("totalPaid"),
                      OrderSales::roundedRupees(customer->value(u"totalPaid").toDouble() + applied)}})
            .has_value();
    return counted ? std::optional(settled) : std::nullopt;
}

// The payment is taken by value because settledOrders is filled in here before the entry is
// recorded.
std::optional<QJsonObject> receive(DemoStore &store, const QJsonObject &customer,
                                   CreditLedger::Entry payment)
{
    std::optional<QJsonObject> entry;
    const bool booked = store.changeTogether([&] {
        const std::optional<QJsonArray> settled =
            settle(store, DemoStore::idText(customer.value(u"id")), payment.amount);
        if (!settled)
            return false;
        payment.settledOrders = *settled;
        // settle may have raised totalPaid on the stored customer, so the object passed in can be
        // out of date; the entry is recorded against a fresh read.
        const std::optional<QJsonObject> current =
            store.get(CustomerBook::collection, DemoStore::idText(customer.value(u"id")));
        entry = current ? CreditLedger::record(store, *current, payment) : std::nullopt;
        return entry.has_value();
    });
    // entry may already be filled when the write itself fails, so booked decides whether it is
    // given out.
    return booked ? entry : std::nullopt;
}

} // namespace LedgerPayments
