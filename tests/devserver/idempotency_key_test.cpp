// Idempotency keys at the stand-in: a key belongs to the user who sent it and to its route; a
// retry of the same request answers the first result and books nothing, the same key with a
// changed body is refused with its own message and books nothing.
#include "demo_store.h"
#include "stand_in_caller.h"
#include "testing/dev_server_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Compact text lets two states of an object be compared as bytes.
QByteArray jsonText(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// One route under test with the requests to send to it. body and changedBody differ in a single
// input, such as the quantity, so that a refusal can be put down to the change.
struct KeyCase
{
    const char *name;
    QString target;
    QJsonObject body;
    QJsonObject changedBody;
    QString user;
    QString otherUser; // empty: the route has one user
    // What the other user sends under the same key; empty: the same body.
    QJsonObject otherUsersBody;
    // When true no Idempotency-Key header is sent, because the key already travels inside the
    // body.
    bool keyInBody; // the purchase order's syncId
    // What the route has booked, to tell whether a call booked anything.
    std::function<QByteArray(const DemoStore &)> booked;
};

// A count is enough for routes that add a record for each booking: a repeated booking would raise
// it by one.
QByteArray sizeOf(const DemoStore &store, const QString &collection)
{
    return QByteArray::number(store.list(collection).size());
}

// A receipt changes an item of an existing order and adds no order, so counting would miss it. The
// second item of order 4 is compared as text instead. The result of get() is dereferenced
// unchecked, so the demo data must contain that order.
QByteArray receivedOf(const DemoStore &store)
{
    return jsonText(store.get(QStringLiteral("purchaseOrders"), QStringLiteral("4"))
                        ->value(u"items")
                        .toArray()
                        .at(1)
                        .toObject());
}

// Price and amount received both follow the quantity: one unit costs 40 with 42 handed over, two
// cost 80 with 84, so the payment covers the price in either case.
QJsonObject sale(int quantity)
{
    return {{"product", QJsonArray{QJsonObject{{"id", 3}, {"amount", 40}, {"quantity", quantity}}}},
            {"paymentType", "cash"},
            {"recievedAmount", 42 * quantity},
            {"orderType", "DINE_IN"}};
}

QJsonObject checkout(int quantity)
{
    return {{"shopId", 1},
            {"paymentType", "cod"},
            {"items",
             QJsonArray{QJsonObject{{"productId", 3}, {"quantity", quantity}, {"unitPrice", 40}}}},
            {"deliveryAddress", "12 Narayan Peth, Pune"}};
}

// syncId is the same for any quantity, so purchase(3) and purchase(4) are one key with two
// different bodies.
QJsonObject purchase(int quantity)
{
    return {{"supplierId", 1},
            {"syncId", "po-key-1"},
            {"items",
             QJsonArray{QJsonObject{{"productId", 2}, {"quantity", quantity}, {"unitCost", 90}}}}};
}

// The item id is fixed and belongs to the order named in the route's address, so the quantity is
// all that varies.
QJsonObject receipt(int quantity)
{
    return {{"items",
             QJsonArray{QJsonObject{{"purchaseOrderItemId", 4002}, {"receivedQty", quantity}}}}};
}

QJsonObject payment(int amount)
{
    return {{"type", "DEBIT"}, {"amount", amount}, {"description", "Cash"}};
}

// The phone is the part that varies, since a second customer with a phone already in use is
// refused.
QJsonObject customer(const char *phone)
{
    return {{"name", "Asha Rao"}, {"phone", phone}};
}

QJsonObject transfer(int quantity)
{
    return {{"fromShopId", 1},
            {"toShopId", 2},
            {"items", QJsonArray{QJsonObject{{"productId", 2}, {"requestedQty", quantity}}}}};
}

// Builds the table that the first test walks through. An empty otherUser, as for the portal
// checkout and the stock transfer, skips the check with a second user.
std::vector<KeyCase> keyCases()
{
    const auto collection = [](const char *name) {
        // The lambda keeps the bare pointer, which is fine for the string literals passed below;
        // text with a shorter life would leave it dangling when booked is called later.
        return [name](const DemoStore &store) { return sizeOf(store, QString::fromLatin1(name)); };
    };
    return {
        {"sale", "orders?shopId=1", sale(1), sale(2), "1", "3", {}, false, collection("orders")},
        {"portal checkout",
         "customer-portal/checkout",
         checkout(1),
         checkout(2),
         "5",
         {},
         {},
         false,
         collection("orders")},
        {"purchase order",
         "purchase-orders",
         purchase(3),
         purchase(4),
         "1",
         "2",
         {},
         true,
         collection("purchaseOrders")},
        {"purchase receipt",
         "purchase-orders/4/receive",
         receipt(1),
         receipt(2),
         "1",
         "2",
         {},
         false,
         receivedOf},
        {"ledger entry",
         "customers/2/credit-account/transaction",
         payment(50),
         payment(60),
         "1",
         "2",
         {},
         false,
         collection("creditTransactions")},
        // The same customer twice would be refused for its phone: the manager adds another.
        {"customer", "customers?shopId=1", customer("9876500011"), customer("9876500012"), "1", "2",
         customer("9876500013"), false, collection("customers")},
        {"stock transfer",
         "stock-transfers",
         transfer(2),
         transfer(3),
         "1",
         {},
         {},
         false,
         collection("stockTransfers")},
    };
}

} // namespace

TEST(IdempotencyKey, ARetryAnswersTheFirstResultAndAChangedBodyIsRefused)
{
    for (const KeyCase &test : keyCases()) {
        SCOPED_TRACE(test.name);
        // A new server and store for each case, so "key-1" is unused again and earlier bookings do
        // not affect the counts.
        DevServerFixture fixture;
        ASSERT_TRUE(fixture.started());
        StandInCaller caller(fixture.baseUrl());
        // For the purchase order this list stays empty, leaving syncId as the sole key.
        const QList<QPair<QByteArray, QByteArray>> key =
            test.keyInBody ? QList<QPair<QByteArray, QByteArray>>()
                           : QList<QPair<QByteArray, QByteArray>>{{"Idempotency-Key", "key-1"}};

        const ProbeReply first = caller.call(test.user, "POST", test.target, test.body, key);
        // Compared with 300 and not with one fixed code, since the routes may differ in their
        // success status; the retry is later held to the exact status seen here.
        ASSERT_LT(first.status, 300) << first.body.toStdString();
        // Taken after the first call, as that one is meant to book. From here on the text has to
        // stay the same until another user sends a request.
        const QByteArray afterFirst = test.booked(fixture.store());
        const QJsonValue firstId = first.json().value(u"data").toObject().value(u"id");

        // The first answer again, status and message included.
        const ProbeReply retry = caller.call(test.user, "POST", test.target, test.body, key);
        EXPECT_EQ(retry.status, first.status);
        EXPECT_EQ(retry.json().value(u"message"), first.json().value(u"message"));
        EXPECT_EQ(retry.json().value(u"data").toObject().value(u"id"), firstId);
        EXPECT_EQ(test.booked(fixture.store()), afterFirst);

        const ProbeReply changed =
            caller.call(test.user, "POST", test.target, test.changedBody, key);
        EXPECT_EQ(changed.status, 422) << changed.body.toStdString();
        // The status 422 is also used for ordinary validation errors, so the message is what shows
        // that the reused key caused the refusal.
        EXPECT_TRUE(changed.json().value(u"message").toString().contains(u"other details"))
            << changed.body.toStdString();
        // A refusal must not hand back the first record as if the changed request had succeeded.
        EXPECT_FALSE(changed.json().value(u"data").isObject());
        EXPECT_EQ(test.booked(fixture.store()), afterFirst);

        if (!test.otherUser.isEmpty()) {
            // Another user's key of the same text is their own: it books their request.
            const ProbeReply other =
                caller.call(test.otherUser, "POST", test.target,
                            test.otherUsersBody.isEmpty() ? test.body : test.otherUsersBody, key);
            EXPECT_LT(other.status, 300) << other.body.toStdString();
            // The reverse of the checks above: an unchanged text would mean the second user was
            // given the first user's result.
            EXPECT_NE(test.booked(fixture.store()), afterFirst);
        }
    }
}

// Reuses one key and one user while the address varies, first by the customer in the path and then
// by the shop in the query.
TEST(IdempotencyKey, AKeyBelongsToItsRoute)
{
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    StandInCaller caller(fixture.baseUrl());
    const QList<QPair<QByteArray, QByteArray>> key{{"Idempotency-Key", "key-1"}};
    ASSERT_EQ(
        caller.call("1", "POST", "customers/2/credit-account/transaction", payment(50), key).status,
        201);
    // The same key on another customer's ledger is another key.
    EXPECT_EQ(
        caller.call("1", "POST", "customers/3/credit-account/transaction", payment(50), key).status,
        201);
    // And in another shop's sales.
    ASSERT_EQ(caller.call("1", "POST", "orders?shopId=1", sale(1), key).status, 201);
    const ProbeReply otherShop =
        caller.call("1", "POST", "orders?shopId=2", QJsonObject{{"product", QJsonArray{}}}, key);
    EXPECT_NE(otherShop.status, 201);
    EXPECT_EQ(otherShop.status, 422);
    // The empty product list is invalid by itself, so 422 is expected either way. Had the key been
    // shared between the shops, this body would differ from sale(1) and the answer would speak of
    // other details; its absence shows that the key was new to shop 2.
    EXPECT_FALSE(otherShop.json().value(u"message").toString().contains(u"other details"));
}

// Once the record is gone there is no first result to repeat, yet making it anew would bring back
// what was deleted. The key therefore stays used and the retry gets a conflict.
TEST(IdempotencyKey, AKeyWhoseRecordWasDeletedIsRefusedEveryTimeAndMakesNothingAgain)
{
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    StandInCaller caller(fixture.baseUrl());
    const QList<QPair<QByteArray, QByteArray>> key{{"Idempotency-Key", "key-1"}};
    const ProbeReply first =
        caller.call("1", "POST", "customers?shopId=1", customer("9876500011"), key);
    ASSERT_EQ(first.status, 201) << first.body.toStdString();
    // The id arrives as a JSON value and has to become text before it can go into the address.
    const QString id = DemoStore::idText(first.json().value(u"data").toObject().value(u"id"));
    ASSERT_EQ(caller.call("1", "DELETE", "customers/" + id + "?shopId=1").status, 200);
    // Counted after the deletion, so a customer created again by a retry would show as one more.
    const QByteArray customers = sizeOf(fixture.store(), QStringLiteral("customers"));

    // The second round shows that the first refusal did not release the key.
    for (int retry = 0; retry < 2; ++retry) {
        SCOPED_TRACE(retry);
        const ProbeReply again =
            caller.call("1", "POST", "customers?shopId=1", customer("9876500011"), key);
        EXPECT_EQ(again.status, 409) << again.body.toStdString();
        EXPECT_TRUE(again.json().value(u"message").toString().contains(u"deleted"))
            << again.body.toStdString();
        EXPECT_EQ(sizeOf(fixture.store(), QStringLiteral("customers")), customers);
    }
}
