// The demo history and the large shop are seeded through the moves a live sale, delivery,
// cancel and return take, so their books hold as the live routes keep them: every customer's
// figures are what their orders and ledger give, every order's payment status and what it owes
// follow its state, and the stock each move took or gave back adds up.
#include "catalogue/large_shop_seed.h"
#include "customers/credit_ledger.h"
#include "customers/customer_book.h"
#include "demo_store.h"
#include "orders/large_shop_deliveries.h"
#include "orders/order_ledger.h"
#include "orders/shop_demo_history.h"
#include "testing/dev_server_fixture.h"

#include <QHash>
#include <QJsonArray>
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
    ASSERT_TRUE(standing(order) || status == u"CANCELLED" || status == u"RETURNED");
    if (standing(order)) {
        EXPECT_EQ(order.value(u"paymentStatus").toString().toStdString(),
                  due > 0.005 ? "PARTIAL" : "PAID");
        EXPECT_GE(due, 0);
        EXPECT_LE(due, total);
        // What it owes is on its customer's ledger, charged once by the sale.
        EXPECT_EQ(entries.size(), due > 0.005 ? 1 : 0);
        if (due > 0.005) {
            EXPECT_EQ(entries.first().first.toStdString(), CreditLedger::charge.toStdString());
            EXPECT_DOUBLE_EQ(entries.first().second, due);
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
    EXPECT_EQ(entries.size(), takenOff > 0.005 ? 2 : 0);
    if (takenOff > 0.005 && entries.size() == 2) {
        EXPECT_EQ(entries.at(0), std::pair(CreditLedger::charge, takenOff));
        EXPECT_EQ(entries.at(1), std::pair(CreditLedger::payment, takenOff));
    }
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
    ASSERT_TRUE(LargeShopSeed::ensure(store) && LargeShopDeliveries::ensure(store));

    // The ledger, entry by entry in the order they were made.
    QHash<QString, SeededAccount> accounts; // by customer id
    SeededEntries byOrder;
    for (const QJsonValue &value : store.list(CreditLedger::collection)) {
        const QJsonObject entry = value.toObject();
        SeededAccount &account = accounts[DemoStore::idText(entry.value(u"accountId"))];
        const QString type = entry.value(u"type").toString();
        const double amount = entry.value(u"amount").toDouble();
        account.balance = seededPaise(account.balance + (type == CreditLedger::charge ? -amount
                                                                                      : amount));
        EXPECT_DOUBLE_EQ(entry.value(u"balanceAfter").toDouble(), account.balance)
            << "entry " << DemoStore::idText(entry.value(u"id")).toStdString();
        account.lastBalanceAfter = entry.value(u"balanceAfter").toDouble();
        const QString orderId = DemoStore::idText(entry.value(u"orderId"));
        if (!orderId.isEmpty())
            byOrder[orderId].append({type, amount});
    }

    int moved = 0;
    QHash<QString, double> demoSold; // tracked units of the demo shops' standing sales
    for (const QJsonValue &value : store.list(OrderLedger::collection)) {
        const QJsonObject order = value.toObject();
        expectOrderFollowsItsState(order, byOrder);
        moved += standing(order) ? 0 : 1;
        const QString customerId = DemoStore::idText(order.value(u"customerId"));
        if (customerId.isEmpty())
            continue;
        SeededAccount &account = accounts[customerId];
        if (order.value(u"createdAt").toString() >= account.lastOrder.value(u"createdAt").toString())
            account.lastOrder = order;
        if (!standing(order))
            continue;
        const double total = order.value(u"grandTotal").toDouble();
        account.spend += total;
        account.paid += total - order.value(u"dueAmount").toDouble();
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
    }

    // Every sale took its stock and every cancel and return gave it back, once: the demo shops'
    // products end with the stock they had, as what is left after the trade.
    for (const QJsonValue &value : store.list(QStringLiteral("products"))) {
        const QJsonObject product = value.toObject();
        const QString id = DemoStore::idText(product.value(u"id"));
        if (stockBefore.contains(id)) {
            EXPECT_EQ(product.value(u"currentStock"), stockBefore.value(id))
                << product.value(u"name").toString().toStdString();
        }
    }
}
