// The stand-in's order state machine: which state follows which and who may move it; final
// states stay final, and a cancel or a return puts stock back and takes the unpaid part off the
// customer's balance exactly once.
#include "customers/credit_ledger.h"
#include "demo_store.h"
#include "orders/order_ledger.h"
#include "stand_in_caller.h"
#include "testing/dev_server_fixture.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace DemoUsers;

namespace {

// Three packs of poha for Vikram Joshi, 20 of 126 paid: 106 on credit.
QJsonObject creditSale(bool delivery)
{
    // The order type also decides where the order starts: a delivery is PENDING, a counter sale
    // COMPLETED at once.
    return {{"product", QJsonArray{QJsonObject{{"id", 3}, {"amount", 40}, {"quantity", 3}}}},
            {"customerId", 2},
            {"paymentType", "cash"},
            {"recievedAmount", 20},
            {"orderType", delivery ? "DELIVERY" : "DINE_IN"}};
}

// Acts through the routes as one of the demo users and reads the outcome straight from the store,
// so a wrong answer and a wrong record both show. googletest builds a new fixture, and so a new
// server, for each test.
class OrderStatesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(fixture.started()); }

    // Books as the owner whatever role a test is about, so the role checks concern the move alone.
    // A refused booking is reported by EXPECT, because ASSERT cannot be used in a method that
    // returns a value.
    QString book(bool delivery)
    {
        const ProbeReply reply =
            caller.call(owner, "POST", "orders?shopId=1", creditSale(delivery));
        EXPECT_EQ(reply.status, 201) << reply.body.toStdString();
        return DemoStore::idText(reply.json().value(u"data").toObject().value(u"id"));
    }
    ProbeReply setStatus(const QString &user, const QString &id, const char *status)
    {
        return caller.call(user, "PATCH", "orders/" + id + "/status",
                           QJsonObject{{"status", status}});
    }
    ProbeReply takeBack(const QString &user, const QString &id)
    {
        return caller.call(user, "POST", "orders/" + id + "/returns?shopId=1",
                           QJsonObject{{"reason", "Damaged"}});
    }
    QString stateOf(const QString &id)
    {
        // Dereferenced without a check, so the id must be one that book got from a successful
        // booking.
        return fixture.store().get(OrderLedger::collection, id)->value(u"status").toString();
    }
    double stock() const
    {
        return fixture.store()
            .get(QStringLiteral("products"), QStringLiteral("3"))
            ->value(u"currentStock")
            .toDouble();
    }
    double balance() const
    {
        return CreditLedger::balanceOf(
            *fixture.store().get(QStringLiteral("customers"), QStringLiteral("2")));
    }
    // Shows a repeated reversal that the balance alone could hide, such as two entries that cancel
    // each other out.
    qsizetype ledgerEntries() const
    {
        return fixture.store().list(CreditLedger::collection).size();
    }

    // mutable lets the const readers above call store(). The fixture must stay before `caller`,
    // whose initialiser needs its base URL: members are built in the order they are declared.
    mutable DevServerFixture fixture;
    StandInCaller caller{fixture.baseUrl()};
};

} // namespace

TEST_F(OrderStatesTest, OnlyTheStatesThatFollowOneAnotherAreReached)
{
    struct Step
    {
        const char *name;
        bool delivery;
        std::vector<std::pair<const char *, int>> moves; // "delivered", "cancel", "return"
        const char *finalState;
    };
    // 409 marks a move that the order's state rules out. In "returned is final" the first two
    // moves succeed, the next three get 409, and the order must still be RETURNED at the end.
    const Step steps[] = {
        {"delivered then returned", true, {{"delivered", 200}, {"return", 200}}, "RETURNED"},
        {"returned is final",
         true,
         {{"delivered", 200},
          {"return", 200},
          {"delivered", 409},
          {"return", 409},
          {"cancel", 409}},
         "RETURNED"},
        {"cancelled is final",
         true,
         {{"cancel", 200}, {"delivered", 409}, {"cancel", 409}, {"return", 409}},
         "CANCELLED"},
        {"delivered is not cancelled", true, {{"delivered", 200}, {"cancel", 409}}, "DELIVERED"},
        {"a pending delivery is not returned", true, {{"return", 409}}, "PENDING"},
        {"a counter sale is not delivered", false, {{"delivered", 409}}, "COMPLETED"},
        {"a counter sale is cancelled once",
         false,
         {{"cancel", 200}, {"cancel", 409}},
         "CANCELLED"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const QString id = book(step.delivery);
        for (const auto &[move, status] : step.moves) {
            SCOPED_TRACE(move);
            // QByteArray compares the text; == on two plain char pointers would compare addresses.
            const ProbeReply reply =
                QByteArray(move) == "return" ? takeBack(manager, id) : setStatus(manager, id, move);
            EXPECT_EQ(reply.status, status) << reply.body.toStdString();
            if (status == 409) {
                EXPECT_FALSE(reply.json().value(u"message").toString().isEmpty());
            }
        }
        // Read from the store after the last move, so a refused move that changed the state anyway
        // would show.
        EXPECT_EQ(stateOf(id), QString::fromLatin1(step.finalState));
    }
}

TEST_F(OrderStatesTest, EachRoleMovesOnlyWhatItsScreensMove)
{
    struct Case
    {
        const char *name;
        bool delivery;
        QString user;
        const char *move;
        int status;
    };
    // 403 concerns who asks, 409 in the test above what state the order is in. The answer depends
    // on role and order together: delivery staff may cancel a pending delivery but not a counter
    // sale, and a seller may not cancel a completed sale but may take it back.
    const Case cases[] = {
        {"a seller cancels no completed sale", false, seller, "cancel", 403},
        {"delivery staff cancel no counter sale", false, deliveryStaff, "cancel", 403},
        {"delivery staff return no sale", false, deliveryStaff, "return", 403},
        {"a manager cancels a completed sale", false, manager, "cancel", 200},
        {"a seller takes a sale back", false, seller, "return", 200},
        {"delivery staff deliver", true, deliveryStaff, "delivered", 200},
        {"delivery staff cancel a delivery", true, deliveryStaff, "cancel", 200},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        // A new order per case, since a successful move would leave the next case an order already
        // in a final state.
        const QString id = book(test.delivery);
        const ProbeReply reply = QByteArray(test.move) == "return"
                                     ? takeBack(test.user, id)
                                     : setStatus(test.user, id, test.move);
        EXPECT_EQ(reply.status, test.status) << reply.body.toStdString();
    }
}

TEST_F(OrderStatesTest, CancelAndReturnMoveStockAndCreditExactlyOnce)
{
    const double stockBefore = stock();
    const double balanceBefore = balance();

    // A delivered order taken back, then pushed at again every way.
    const QString delivered = book(true);
    // Stock and credit move when the order is booked, not when it is delivered: 3 packs out, and
    // 126 - 20 = 106 owed.
    EXPECT_DOUBLE_EQ(stock(), stockBefore - 3);
    EXPECT_DOUBLE_EQ(balance(), balanceBefore - 106);
    ASSERT_EQ(setStatus(deliveryStaff, delivered, "delivered").status, 200);
    ASSERT_EQ(takeBack(owner, delivered).status, 200);
    // Counted after the return, so its own reversal is included and the count may not grow again.
    const qsizetype entries = ledgerEntries();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(setStatus(owner, delivered, "delivered").status, 409);
        EXPECT_EQ(takeBack(owner, delivered).status, 409);
        EXPECT_EQ(setStatus(owner, delivered, "cancel").status, 409);
    }
    // Back to the start exactly: a second reversal would leave 3 packs too many and the balance
    // 106 too high.
    EXPECT_DOUBLE_EQ(stock(), stockBefore);
    EXPECT_DOUBLE_EQ(balance(), balanceBefore);
    EXPECT_EQ(ledgerEntries(), entries);

    // A paid-in-part counter sale cancelled: its stock back, its credit reversed, once.
    const QString counter = book(false);
    ASSERT_EQ(setStatus(seller, counter, "cancel").status, 403);
    EXPECT_DOUBLE_EQ(stock(), stockBefore - 3);
    ASSERT_EQ(setStatus(manager, counter, "cancel").status, 200);
    EXPECT_EQ(setStatus(manager, counter, "cancel").status, 409);
    // A return after a cancel would put the same stock back a second time.
    EXPECT_EQ(takeBack(manager, counter).status, 409);
    EXPECT_DOUBLE_EQ(stock(), stockBefore);
    EXPECT_DOUBLE_EQ(balance(), balanceBefore);

    // Its invoice says so, and it is out of the revenue.
    const ProbeReply invoice = caller.call(owner, "GET", "invoices/1/" + counter);
    EXPECT_EQ(invoice.json()
                  .value(u"data")
                  .toObject()
                  .value(u"paymentDetails")
                  .toObject()
                  .value(u"status")
                  .toString(),
              u"CANCELLED");
    const QJsonObject stats =
        caller.call(owner, "GET", "invoices/1/stats").json().value(u"data").toObject();
    // Both orders of this test are undone, so nothing is left to count as revenue or as owed.
    EXPECT_DOUBLE_EQ(stats.value(u"totalRevenue").toDouble(), 0);
    EXPECT_DOUBLE_EQ(stats.value(u"outstandingAmount").toDouble(), 0);
}

// A cancel or a return leaves the order owing nothing, on the order and on its invoice, and takes
// the sale off its customer's spend, payments and order count; the sale kept still counts there
// and in the revenue.
TEST_F(OrderStatesTest, ACancelledOrReturnedOrderOwesNothingAndLeavesTheCustomersFigures)
{
    // Returns a copy, so a snapshot taken before a move keeps its figures when the store changes.
    const auto customer = [this] {
        return *fixture.store().get(QStringLiteral("customers"), QStringLiteral("2"));
    };
    const auto revenue = [this] {
        return caller.call(owner, "GET", "invoices/1/stats")
            .json()
            .value(u"data")
            .toObject()
            .value(u"totalRevenue")
            .toDouble();
    };
    const QJsonObject before = customer();
    const double revenueBefore = revenue();
    // This sale is not touched again. It shows what a standing sale adds, so the later checks can
    // tell removing the undone sales from removing everything.
    book(false);
    const QJsonObject kept = customer();
    EXPECT_DOUBLE_EQ(kept.value(u"totalLifetimeSpend").toDouble(),
                     before.value(u"totalLifetimeSpend").toDouble() + 126);
    EXPECT_DOUBLE_EQ(kept.value(u"totalPaid").toDouble(),
                     before.value(u"totalPaid").toDouble() + 20);
    EXPECT_EQ(kept.value(u"totalOrders").toInt(), before.value(u"totalOrders").toInt() + 1);

    // Three ways for a sale to end: a delivery cancelled while pending, a counter sale returned,
    // and a delivery returned. The last has to be delivered first, because returning a pending
    // delivery gets 409.
    const QString cancelledDelivery = book(true);
    const QString returnedSale = book(false);
    const QString returnedDelivery = book(true);
    ASSERT_EQ(setStatus(manager, cancelledDelivery, "cancel").status, 200);
    ASSERT_EQ(takeBack(manager, returnedSale).status, 200);
    ASSERT_EQ(setStatus(manager, returnedDelivery, "delivered").status, 200);
    ASSERT_EQ(takeBack(manager, returnedDelivery).status, 200);

    for (const QString &id : {cancelledDelivery, returnedSale, returnedDelivery}) {
        SCOPED_TRACE(id.toStdString());
        const QJsonObject order =
            caller.call(owner, "GET", "orders/" + id).json().value(u"data").toObject();
        EXPECT_DOUBLE_EQ(order.value(u"dueAmount").toDouble(), 0);
        EXPECT_NE(order.value(u"paymentStatus").toString(), u"PARTIAL");
        const QJsonObject payment = caller.call(owner, "GET", "invoices/1/" + id)
                                        .json()
                                        .value(u"data")
                                        .toObject()
                                        .value(u"paymentDetails")
                                        .toObject();
        EXPECT_DOUBLE_EQ(payment.value(u"dueAmount").toDouble(), 0);
        // The invoice keeps the 20 that was paid, so its due is not simply total less paid: 126 -
        // 20 would still give 106.
        EXPECT_DOUBLE_EQ(payment.value(u"amountPaid").toDouble(), 20);
    }
    const QJsonObject after = customer();
    // Compared with `kept`, not `before`: three sales were added and taken off again, which leaves
    // the one kept sale counted.
    for (const char *figure : {"totalLifetimeSpend", "totalPaid", "totalOrders"}) {
        SCOPED_TRACE(figure);
        EXPECT_DOUBLE_EQ(after.value(QLatin1String(figure)).toDouble(),
                         kept.value(QLatin1String(figure)).toDouble());
    }
    EXPECT_DOUBLE_EQ(CreditLedger::balanceOf(after), CreditLedger::balanceOf(kept));
    EXPECT_DOUBLE_EQ(revenue(), revenueBefore + 126);
}

TEST_F(OrderStatesTest, AReturnsReasonIsTextOfAtMost4000Characters)
{
    const QString id = book(false);
    const double stockBooked = stock();
    // 4001 is one character over the limit, and 12 is a number where text is wanted.
    for (const QJsonValue &reason : {QJsonValue(QString(4001, u'x')), QJsonValue(12)}) {
        const ProbeReply refused = caller.call(owner, "POST", "orders/" + id + "/returns?shopId=1",
                                               QJsonObject{{"reason", reason}});
        EXPECT_EQ(refused.status, 422) << refused.body.left(200).toStdString();
        EXPECT_TRUE(refused.json().value(u"errors").toObject().contains(u"reason"))
            << refused.body.left(200).toStdString();
        EXPECT_EQ(stateOf(id), u"COMPLETED");
        EXPECT_DOUBLE_EQ(stock(), stockBooked);
    }
    // Exactly 4000 is accepted, on the same order, which shows that the refusals left it open to a
    // return.
    EXPECT_EQ(caller
                  .call(owner, "POST", "orders/" + id + "/returns?shopId=1",
                        QJsonObject{{"reason", QString(4000, u'x')}})
                  .status,
              200);
    EXPECT_EQ(stateOf(id), u"RETURNED");
}
