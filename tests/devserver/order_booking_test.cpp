// Booking orders at the stand-in: an order, its stock changes and its customer's balance are one
// write, so a restart after a write that failed finds all of them or none; and figures beyond
// what the service's types hold are refused instead of stored.
#include "auth/jwt_tokens.h"
#include "demo_store.h"
#include "http_probe.h"
#include "orders/order_ledger.h"
#include "platform/testing/test_wait.h"
#include "testing/dev_server_fixture.h"
#include "testing/stand_in_program.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString shop = QStringLiteral("1");

// The stock of each product and the credit balance of each customer.
struct Books
{
    QHash<QString, double> stock;
    QHash<QString, double> balance;
};

// Reads the figures straight from the store's product and customer records, without going through
// the orders; expectedBooks works out the same figures from the orders, and a booking written
// halfway makes the two differ.
Books booksOf(const DemoStore &store)
{
    Books books;
    for (const QJsonValue &value : store.list(QStringLiteral("products"))) {
        const QJsonObject product = value.toObject();
        books.stock.insert(DemoStore::idText(product.value(u"id")),
                           product.value(u"currentStock").toDouble());
    }
    for (const QJsonValue &value : store.list(QStringLiteral("customers"))) {
        const QJsonObject customer = value.toObject();
        books.balance.insert(
            DemoStore::idText(customer.value(u"id")),
            customer.value(u"creditAccount").toObject().value(u"balance").toDouble());
    }
    return books;
}

// What the stored orders say the books must be, starting from `seed`.
Books expectedBooks(const Books &seed, const DemoStore &store)
{
    // Works on a copy, so one seed serves several checks. Every stored order counts with its full
    // quantities and due, which holds here because these tests cancel and return nothing.
    Books books = seed;
    for (const QJsonValue &value : store.list(OrderLedger::collection)) {
        const QJsonObject order = value.toObject();
        for (const QJsonValue &line : order.value(u"product").toArray()) {
            // A number would read as an empty string here, so the lookup relies on stored lines
            // carrying their product id as text, although creditSale sends it as a number.
            const QString id = line.toObject().value(u"id").toString();
            books.stock[id] -= line.toObject().value(u"quantity").toDouble();
        }
        const QString customer = DemoStore::idText(order.value(u"customerId"));
        // A sale without a customer has no balance to change; without this check its due would
        // land under an empty key.
        if (!customer.isEmpty())
            books.balance[customer] -= order.value(u"dueAmount").toDouble();
    }
    return books;
}

// Goes through the expected keys, so a product or customer gone from the store reads as 0 and
// fails unless 0 was expected. The tolerance absorbs rounding from repeated additions and
// subtractions of doubles.
void expectConsistent(const Books &seed, const DemoStore &store)
{
    const Books expected = expectedBooks(seed, store);
    const Books actual = booksOf(store);
    for (auto it = expected.stock.cbegin(); it != expected.stock.cend(); ++it)
        EXPECT_NEAR(actual.stock.value(it.key()), it.value(), 1e-6)
            << "stock of " << it.key().toStdString();
    for (auto it = expected.balance.cbegin(); it != expected.balance.cend(); ++it)
        EXPECT_NEAR(actual.balance.value(it.key()), it.value(), 1e-6)
            << "balance of " << it.key().toStdString();
}

// 2.5 kg of loose rice and 3 packs of poha for Vikram Joshi, 100 of 281 paid: 181 on credit.
QJsonObject creditSale()
{
    // 2.5 x 62 is 155 and 3 x 40 is 120, 275 in all; the booked total is 6 higher. The payment
    // type is cash, yet the unpaid 281 - 100 = 181 still goes on the customer's balance.
    return QJsonObject{
        {"product", QJsonArray{QJsonObject{{"id", 1}, {"amount", 62}, {"quantity", 2.5}},
                               QJsonObject{{"id", 3}, {"amount", 40}, {"quantity", 3}}}},
        {"customerId", 2},
        {"paymentType", "cash"},
        {"recievedAmount", 100},
        {"orderType", "DINE_IN"}};
}

// A credit sale to the program, as the client sends it.
QNetworkReply *postSale(QNetworkAccessManager &manager, const QUrl &baseUrl, const QString &key)
{
    static const QByteArray token =
        JwtTokens::sign({{"typ", "access"}, {"userId", "1"}}, std::chrono::hours(1)).toUtf8();
    QNetworkRequest request(baseUrl.resolved(QUrl("orders?shopId=1")));
    request.setRawHeader("Authorization", "Bearer " + token);
    // The key is what ties a retry to the first attempt: a sale already booked under it is
    // answered again instead of booked twice.
    request.setRawHeader("Idempotency-Key", key.toUtf8());
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    return manager.post(request, QJsonDocument(creditSale()).toJson(QJsonDocument::Compact));
}

// Hands the opened store back through `store`, so a caller can also read its orders. Callers open
// it while no program runs on the same directory.
Books storedBooks(const QString &stateDir, DemoStore &store)
{
    EXPECT_TRUE(store.open(stateDir)) << store.errorString().toStdString();
    return booksOf(store);
}
} // namespace

TEST(OrderBooking, AFailedWriteLeavesOrdersStockAndBalancesConsistentAfterARestart)
{
    // The first booking is written; every write after it fails, as a full disk or a kill
    // between two writes would leave it.
    for (int writesThatSucceed : {0, 1, 2}) {
        SCOPED_TRACE(writesThatSucceed);
        DevServerFixture fixture;
        ASSERT_TRUE(fixture.started());
        // Taken before writes start failing, so it holds the untouched figures the bookings are
        // measured from.
        const Books seed = booksOf(fixture.store());
        // A booking is expected to cost one write. With 1, sale-1 gets 201 and sale-2 gets 500;
        // with 0 both get 500; with 2 both are booked.
        fixture.store().failWritesAfter(writesThatSucceed);
        const int first = OrderLedger::place(fixture.store(), shop, QStringLiteral("1"),
                                             QStringLiteral("sale-1"), creditSale())
                              .status;
        const int second = OrderLedger::place(fixture.store(), shop, QStringLiteral("1"),
                                              QStringLiteral("sale-2"), creditSale())
                               .status;
        EXPECT_EQ(first, writesThatSucceed >= 1 ? 201 : 500);
        EXPECT_EQ(second, writesThatSucceed >= 2 ? 201 : 500);
        // Checked before the restart too: a failed write must not leave its stock or balance
        // change behind in the running store.
        expectConsistent(seed, fixture.store());

        ASSERT_TRUE(fixture.restart());
        expectConsistent(seed, fixture.store());
        EXPECT_EQ(fixture.store().list(OrderLedger::collection).size(),
                  std::min(writesThatSucceed, 2));

        // Retries with the same keys book what was lost and answer what was booked, once each.
        for (const char *key : {"sale-1", "sale-2"})
            EXPECT_EQ(OrderLedger::place(fixture.store(), shop, QStringLiteral("1"),
                                         QString::fromLatin1(key), creditSale())
                          .status,
                      201);
        // Restarting again makes the last checks read what was written, not what the store held in
        // memory.
        ASSERT_TRUE(fixture.restart());
        EXPECT_EQ(fixture.store().list(OrderLedger::collection).size(), 2);
        expectConsistent(seed, fixture.store());
        // Two sales of 3 packs leave 24 of the seeded 30; the customer starts at 0 and ends at
        // -362.
        EXPECT_DOUBLE_EQ(booksOf(fixture.store()).stock.value(QStringLiteral("3")), 30 - 6);
        EXPECT_DOUBLE_EQ(booksOf(fixture.store()).balance.value(QStringLiteral("2")), -2 * 181);
    }
}

TEST(OrderBooking, FiguresBeyondTheServicesTypesAreRefused)
{
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    const QByteArray token =
        JwtTokens::sign({{"typ", "access"}, {"userId", "1"}}, std::chrono::hours(1)).toUtf8();
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    const auto call = [&](const QByteArray &method, const QString &path, const QByteArray &body) {
        QNetworkRequest request(fixture.baseUrl().resolved(QUrl(path)));
        request.setRawHeader("Authorization", "Bearer " + token);
        request.setRawHeader("x-shop-id", "1");
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        return HttpProbe::wait(manager.sendCustomRequest(request, method, body));
    };
    const QJsonObject before =
        *fixture.store().get(QStringLiteral("products"), QStringLiteral("1"));

    // 2147483648 is one more than a signed 32-bit integer holds, -1e19 is below the 64-bit range,
    // and 10000000.01 is just over the highest price accepted below. The text "1e300" checks that
    // a number sent as a string is held to the limits too.
    const char *products[] = {R"({"currentStock": -1e19})",
                              R"({"currentStock": 3e9})",
                              R"({"lowStockThreshold": 2147483648})",
                              R"({"currentStock": "1e300"})",
                              R"({"basePrice": 1e20})",
                              R"({"basePrice": 10000000.01})"};
    for (const char *body : products) {
        SCOPED_TRACE(body);
        EXPECT_EQ(call("PATCH", QStringLiteral("products/1"), body).status, 422);
    }
    EXPECT_EQ(*fixture.store().get(QStringLiteral("products"), QStringLiteral("1")), before);
    // Large figures within the limits still go through, which keeps the refusals above from
    // passing just because every change is refused.
    EXPECT_EQ(call("PATCH", QStringLiteral("products/1"), R"({"currentStock": -999999999})").status,
              200);
    EXPECT_EQ(call("PATCH", QStringLiteral("products/1"), R"({"basePrice": 10000000})").status,
              200);

    // The second body overflows in one line, as 1e307 x 1000 is beyond the largest double, about
    // 1.8e308. In the third both lines fit but their sum, 2e308, does not, so checking lines one
    // at a time would miss it.
    const char *orders[] = {
        R"({"product": [{"id": 3, "amount": 40, "quantity": 2147483648}], "recievedAmount": 1e300})",
        R"({"product": [{"id": 3, "amount": 1e307, "quantity": 1000}], "recievedAmount": 1e300})",
        R"({"product": [{"id": 3, "amount": 1e308, "quantity": 1}, {"id": 2, "amount": 1e308,
            "quantity": 1}], "recievedAmount": 1e300})",
    };
    for (const char *body : orders) {
        SCOPED_TRACE(body);
        EXPECT_EQ(call("POST", QStringLiteral("orders?shopId=1"), body).status, 422);
    }
    EXPECT_TRUE(fixture.store().list(OrderLedger::collection).isEmpty());

    // The dashboard still reads the shop, its stock at the lowest whole count.
    const ProbeReply dashboard = call("GET", QStringLiteral("dashboard/1"), {});
    EXPECT_EQ(dashboard.status, 200);
}

// A burst of sales to the program, killed after a different number of answers each round: the
// kill lands between or during the bookings' writes, and after a restart the orders, the stock
// and the balances agree; retrying every key then books each sale exactly once.
TEST(OrderBooking, AKillDuringABurstOfSalesLeavesTheBooksConsistent)
{
    constexpr int sales = 10;
    // With 0 the wait below has nothing to wait for and the kill may come before any sale is
    // handled; higher counts move it further into the burst.
    for (int answered = 0; answered < 6; ++answered) {
        SCOPED_TRACE(answered);
        QTemporaryDir stateDir;
        Books seed;
        {
            // The inner scope closes this store before the program opens the same directory.
            DemoStore seeding;
            seed = storedBooks(stateDir.path(), seeding);
        }
        QNetworkAccessManager manager;
        manager.setProxy(QNetworkProxy::NoProxy);
        {
            StandInProgram program;
            const QUrl baseUrl = program.start(stateDir.path());
            ASSERT_TRUE(baseUrl.isValid());
            int finished = 0;
            // Declared after `finished`, so the replies are destroyed first and no handler can
            // touch a counter that is gone.
            std::vector<std::unique_ptr<QNetworkReply>> replies;
            for (int i = 0; i < sales; ++i) {
                replies.emplace_back(postSale(manager, baseUrl, QStringLiteral("burst-%1").arg(i)));
                QObject::connect(replies.back().get(), &QNetworkReply::finished,
                                 [&finished] { ++finished; });
            }
            ASSERT_TRUE(TestWait::until([&] { return finished >= answered; }));
            // kill gives the program no chance to finish its writes, and waiting for its end keeps
            // it from writing while the store is opened below.
            program.process().kill();
            ASSERT_TRUE(program.process().waitForFinished(TestWait::budgetMs()));
        }
        {
            DemoStore afterKill;
            storedBooks(stateDir.path(), afterKill);
            // How many sales were booked is left open, since a sale can be written without its
            // answer arriving; whatever is there must agree.
            expectConsistent(seed, afterKill);
        }
        {
            StandInProgram program;
            const QUrl baseUrl = program.start(stateDir.path());
            ASSERT_TRUE(baseUrl.isValid());
            for (int i = 0; i < sales; ++i)
                EXPECT_EQ(
                    HttpProbe::wait(postSale(manager, baseUrl, QStringLiteral("burst-%1").arg(i)))
                        .status,
                    201);
            program.process().terminate();
            ASSERT_TRUE(program.process().waitForFinished(TestWait::budgetMs()));
        }
        DemoStore afterRetries;
        storedBooks(stateDir.path(), afterRetries);
        EXPECT_EQ(afterRetries.list(OrderLedger::collection).size(), sales);
        expectConsistent(seed, afterRetries);
        EXPECT_DOUBLE_EQ(booksOf(afterRetries).balance.value(QStringLiteral("2")), -sales * 181.0);
    }
}
