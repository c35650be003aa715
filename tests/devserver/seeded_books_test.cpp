// The demo history and the large shop are seeded through the moves a live sale, delivery,
// cancel, return and payment take, so their books hold as the live routes keep them: every
// customer's figures are what their orders and ledger give, a customer whose debts all come from
// orders owes what their unpaid invoices say, every order's payment status and what it owes
// follow its state and the payments that settled it, every bill adds up to the paisa, the stock
// each move took or gave back adds up, and each product's sales figures are its orders'.
#include "catalogue/large_shop_seed.h"
#include "customers/credit_ledger.h"
#include "customers/customer_book.h"
#include "demo_store.h"
#include "orders/order_ledger.h"
#include "orders/shop_demo_history.h"
#include "testing/dev_server_fixture.h"

#include <QHash>
#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

double seededPaise(double amount)
{
    return std::round(amount * 100) / 100;
}

// The figures the orders and the ledger give one customer.
struct SeededAccount
{
    double spend = 0;
    double paid = 0;
    int orders = 0;
    QJsonObject lastOrder;
    double balance = 0; // the ledger's entries added up
    std::optional<double> lastBalanceAfter;
    bool chargedBesideOrders = false; // a manual charge or an opening balance owed
    double unpaidDues = 0;            // of the orders that stand
};

// A ledger entry of an order: its kind ("CREDIT" or "DEBIT") and amount.
using SeededEntries = QHash<QString, QList<std::pair<QString, double>>>;

bool standing(const QJsonObject &order)
{
    const QString status = order.value(u"status").toString();
    return status == u"COMPLETED" || status == u"PENDING" || status == u"DELIVERED";
}

// What the order's state says of its payment and of the stamps its moves left.
void expectOrderFollowsItsState(const QJsonObject &order, const SeededEntries &byOrder)
{
    const QString status = order.value(u"status").toString();
    const QString number = order.value(u"invoiceNumber").toString();
    SCOPED_TRACE(number.toStdString() + " " + status.toStdString());
    const double due = order.value(u"dueAmount").toDouble();
    const double total = order.value(u"grandTotal").toDouble();
    const QString id = DemoStore::idText(order.value(u"id"));
    const QList<std::pair<QString, double>> entries = byOrder.value(id);
    const bool delivery = order.value(u"orderType").toString() == u"DELIVERY";
    // The bill adds up as printed, and the counter took what a shop takes: the bill or less.
    EXPECT_DOUBLE_EQ(seededPaise(order.value(u"orderAmount").toDouble() +
                                 order.value(u"gstAmount").toDouble() +
                                 order.value(u"roundoffAmount").toDouble() -
                                 order.value(u"discountAmount").toDouble()),
                     total);
    EXPECT_LE(order.value(u"recievedAmount").toDouble(), total);
    // What the counter left unpaid was charged to the ledger once, by the sale; payments on
    // the ledger paid part of it since (paidOnLedger).
    const double paidOnLedger = order.value(u"paidOnLedger").toDouble();
    const double counterPaid = order.value(u"paymentType").toString() == u"credit"
                                   ? 0
                                   : std::min(order.value(u"recievedAmount").toDouble(), total);
    const double charged = seededPaise(total - counterPaid);
    ASSERT_TRUE(standing(order) || status == u"CANCELLED" || status == u"RETURNED");
    if (standing(order)) {
        EXPECT_EQ(order.value(u"paymentStatus").toString().toStdString(),
                  due > 0.005 ? "PARTIAL" : "PAID");
        EXPECT_GE(due, 0);
        EXPECT_LE(due, total);
        EXPECT_DOUBLE_EQ(seededPaise(due + paidOnLedger), charged);
        EXPECT_EQ(entries.size(), charged > 0.005 ? 1 : 0);
        if (charged > 0.005 && !entries.isEmpty()) {
            EXPECT_EQ(entries.first().first.toStdString(), CreditLedger::charge.toStdString());
            EXPECT_DOUBLE_EQ(entries.first().second, charged);
        }
        EXPECT_EQ(order.value(u"status") == QJsonValue("DELIVERED"),
                  order.value(u"deliveredAt").isString());
        EXPECT_EQ(delivery, order.value(u"status") != QJsonValue("COMPLETED"));
        return;
    }
    // A cancel or a return leaves nothing owing and takes what was owed off the ledger.
    EXPECT_EQ(order.value(u"paymentStatus").toString().toStdString(),
              status == u"CANCELLED" ? "CANCELLED" : "REFUNDED");
    EXPECT_EQ(due, 0);
    EXPECT_TRUE(order.value(status == u"CANCELLED" ? u"cancelledAt" : u"returnedAt").isString());
    if (status == u"RETURNED" && delivery) {
        EXPECT_TRUE(order.value(u"deliveredAt").isString());
    }
    const double takenOff = order.value(u"creditTakenOff").toDouble();
    EXPECT_DOUBLE_EQ(seededPaise(takenOff + paidOnLedger), charged);
    QList<std::pair<QString, double>> expected;
    if (charged > 0.005)
        expected.append({CreditLedger::charge, charged});
    if (takenOff > 0.005)
        expected.append({CreditLedger::payment, takenOff});
    EXPECT_EQ(entries, expected);
}

// What each product's standing sales add up to.
struct SeededSales
{
    double units = 0;
    double revenue = 0;
    QString lastAt;
};

QHash<QString, SeededSales> salesByProduct(const DemoStore &store)
{
    QHash<QString, SeededSales> sales;
    for (const QJsonValue &value : store.list(OrderLedger::collection)) {
        const QJsonObject order = value.toObject();
        if (!standing(order))
            continue;
        for (const QJsonValue &line : order.value(u"product").toArray()) {
            SeededSales &product = sales[DemoStore::idText(line.toObject().value(u"id"))];
            product.units += line.toObject().value(u"quantity").toDouble();
            product.revenue += line.toObject().value(u"lineTotal").toDouble();
            product.lastAt = std::max(product.lastAt, order.value(u"createdAt").toString());
        }
    }
    return sales;
}

} // namespace

TEST(SeededBooks, EveryCustomerAndOrderOfTheDemoHistoryAndTheLargeShopAgreeWithTheBooks)
{
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    DemoStore &store = fixture.store();
    QHash<QString, QJsonValue> stockBefore;
    for (const QJsonValue &value : store.list(QStringLiteral("products")))
        stockBefore.insert(DemoStore::idText(value.toObject().value(u"id")),
                           value.toObject().value(u"currentStock"));
    ASSERT_TRUE(ShopDemoHistory::ensure(store));
    ASSERT_TRUE(LargeShopSeed::ensureWithDeliveriesAndTransfers(store));

    // The ledger, entry by entry in the order they were made.
    QHash<QString, SeededAccount> accounts; // by customer id
    SeededEntries byOrder;
    QHash<QString, QStringList> settledAt; // when payments settled each order, by order id
    for (const QJsonValue &value : store.list(CreditLedger::collection)) {
        const QJsonObject entry = value.toObject();
        SeededAccount &account = accounts[DemoStore::idText(entry.value(u"accountId"))];
        const QString type = entry.value(u"type").toString();
        const double amount = entry.value(u"amount").toDouble();
        account.balance =
            seededPaise(account.balance + (type == CreditLedger::charge ? -amount : amount));
        EXPECT_DOUBLE_EQ(entry.value(u"balanceAfter").toDouble(), account.balance)
            << "entry " << DemoStore::idText(entry.value(u"id")).toStdString();
        account.lastBalanceAfter = entry.value(u"balanceAfter").toDouble();
        account.chargedBesideOrders =
            account.chargedBesideOrders ||
            (type == CreditLedger::charge && entry.value(u"referenceType").toString() != u"ORDER");
        const QString orderId = DemoStore::idText(entry.value(u"orderId"));
        if (!orderId.isEmpty())
            byOrder[orderId].append({type, amount});
        for (const QJsonValue &settled : entry.value(u"settledOrders").toArray())
            settledAt[DemoStore::idText(settled.toObject().value(u"orderId"))].append(
                entry.value(u"createdAt").toString());
    }

    int moved = 0;
    QHash<QString, double> demoSold; // tracked units of the demo shops' standing sales
    for (const QJsonValue &value : store.list(OrderLedger::collection)) {
        const QJsonObject order = value.toObject();
        expectOrderFollowsItsState(order, byOrder);
        moved += standing(order) ? 0 : 1;
        // A payment follows the sale it pays.
        for (const QString &at : settledAt.value(DemoStore::idText(order.value(u"id"))))
            EXPECT_GE(at, order.value(u"createdAt").toString())
                << order.value(u"invoiceNumber").toString().toStdString();
        const QString customerId = DemoStore::idText(order.value(u"customerId"));
        if (customerId.isEmpty())
            continue;
        SeededAccount &account = accounts[customerId];
        if (order.value(u"createdAt").toString() >=
            account.lastOrder.value(u"createdAt").toString())
            account.lastOrder = order;
        if (!standing(order))
            continue;
        const double total = order.value(u"grandTotal").toDouble();
        account.spend += total;
        account.paid += total - order.value(u"dueAmount").toDouble();
        account.unpaidDues += order.value(u"dueAmount").toDouble();
        ++account.orders;
    }
    // 93 cancelled and 568 returned in the large shop alone, and some in the demo history.
    EXPECT_GT(moved, 661);

    const QJsonArray customers = store.list(CustomerBook::collection);
    EXPECT_GT(customers.size(), 5000);
    for (const QJsonValue &value : customers) {
        const QJsonObject customer = value.toObject();
        const QString id = DemoStore::idText(customer.value(u"id"));
        SCOPED_TRACE(customer.value(u"name").toString().toStdString() + " " + id.toStdString());
        const SeededAccount account = accounts.value(id);
        EXPECT_EQ(customer.value(u"totalOrders").toInt(), account.orders);
        EXPECT_DOUBLE_EQ(customer.value(u"totalLifetimeSpend").toDouble(),
                         seededPaise(account.spend));
        EXPECT_DOUBLE_EQ(customer.value(u"totalPaid").toDouble(), seededPaise(account.paid));
        EXPECT_DOUBLE_EQ(CreditLedger::balanceOf(customer), account.balance);
        if (account.lastBalanceAfter) {
            EXPECT_DOUBLE_EQ(CreditLedger::balanceOf(customer), *account.lastBalanceAfter);
        }
        EXPECT_EQ(customer.value(u"lastOrderId"), account.lastOrder.value(u"id"));
        // Their invoices say what they owe, when all they owe comes from orders.
        if (!account.chargedBesideOrders) {
            EXPECT_DOUBLE_EQ(seededPaise(account.unpaidDues),
                             std::max(0.0, -CreditLedger::balanceOf(customer)));
        }
    }

    // Every sale took its stock and every cancel and return gave it back, once: the demo shops'
    // products end with the stock they had, as what is left after the trade. What each product
    // sold is what its orders that stand say.
    QHash<QString, SeededSales> sales = salesByProduct(store);
    qsizetype sold = 0;
    for (const QJsonValue &value : store.list(QStringLiteral("products"))) {
        const QJsonObject product = value.toObject();
        const QString id = DemoStore::idText(product.value(u"id"));
        SCOPED_TRACE(product.value(u"name").toString().toStdString() + " " + id.toStdString());
        if (stockBefore.contains(id)) {
            EXPECT_EQ(product.value(u"currentStock"), stockBefore.value(id));
        }
        const SeededSales expected = sales.value(id);
        sold += expected.lastAt.isEmpty() ? 0 : 1;
        EXPECT_EQ(product.value(u"totalSold").toInteger(-1), std::llround(expected.units));
        EXPECT_DOUBLE_EQ(product.value(u"revenueGenerated").toDouble(),
                         seededPaise(expected.revenue));
        EXPECT_EQ(product.value(u"lastSoldDate").toString(), expected.lastAt);
    }
    EXPECT_GT(sold, 10000);
}
