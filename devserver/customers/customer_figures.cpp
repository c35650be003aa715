/*
 * Recomputes the order figures of a shop's customers from the orders themselves. settle goes
 * through the orders once, adds what each contributes to a book per customer id, and then writes
 * the customers through a single updateEach.
 */
#include "customers/customer_figures.h"

#include "customers/customer_book.h"
#include "demo_store.h"
#include "orders/order_ledger.h"
#include "orders/order_sales.h"

#include <QHash>

namespace CustomerFiguresDetail {

struct Book
{
    CustomerFigures::Share standing;
    QJsonObject lastOrder;
};

} // namespace CustomerFiguresDetail

namespace CustomerFigures {

Share of(const QJsonObject &order)
{
    if (!OrderSales::counts(order))
        return {};
    // An order of 500 with 120 still due gives a spend of 500 and 380 paid.
    const double total = order.value(u"grandTotal").toDouble();
    return {.spend = total,
            .paid = OrderSales::roundedRupees(total - order.value(u"dueAmount").toDouble()),
            .orders = 1};
}

bool settle(DemoStore &store, const QString &shopId)
{
    using CustomerFiguresDetail::Book;
    QHash<QString, Book> books; // by customer id
    for (const QJsonValue &value : store.list(OrderLedger::collection)) {
        const QJsonObject order = value.toObject();
        const QString customerId = DemoStore::idText(order.value(u"customerId"));
        if (customerId.isEmpty() || DemoStore::idText(order.value(u"shopId")) != shopId)
            continue;
        Book &book = books[customerId];
        const Share share = of(order);
        book.standing.spend += share.spend;
        book.standing.paid += share.paid;
        book.standing.orders += share.orders;
        // With >=, the later stored of two orders booked at the same time wins. An order with an
        // empty share still takes part here.
        if (order.value(u"createdAt").toString() >=
            book.lastOrder.value(u"createdAt").toString())
            book.lastOrder = order;
    }
    return store.updateEach(CustomerBook::collection, [&](const QJsonObject &customer) {
        // An empty object changes nothing in updateEach, so customers of other shops stay as they
        // are.
        if (DemoStore::idText(customer.value(u"shopId")) != shopId)
            return QJsonObject();
        // A customer without orders gets an empty Book: the totals become 0, while lastOrderId and
        // lastOrderDate are not touched.
        const Book book = books.value(DemoStore::idText(customer.value(u"id")));
        QJsonObject figures{{QStringLiteral("totalOrders"), book.standing.orders},
                            {QStringLiteral("totalLifetimeSpend"), OrderSales::roundedRupees(book.standing.spend)},
                            {QStringLiteral("totalPaid"), OrderSales::roundedRupees(book.standing.paid)}};
        if (!book.lastOrder.isEmpty()) {
            figures.insert(QStringLiteral("lastOrderId"), book.lastOrder.value(u"id"));
            figures.insert(QStringLiteral("lastOrderDate"), book.lastOrder.value(u"createdAt"));
        }
        return figures;
    });
}

} // namespace CustomerFigures
