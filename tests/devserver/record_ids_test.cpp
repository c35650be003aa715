// Ids at the stand-in are never given twice, also after a restart; what belonged to a deleted
// shop goes with it, and a shop with goods on their way is not deleted; a removed or signed-out
// account's tokens stop working at once; a customer who owes the shop or awaits an order is not
// deleted.
#include "demo_store.h"
#include "orders/order_ledger.h"
#include "stand_in_caller.h"
#include "testing/dev_server_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <gtest/gtest.h>

using namespace DemoUsers;

namespace {

// Reads the id out of data.id in a reply and passes it through DemoStore::idText, the same
// conversion the tests use on stored records, so both sides compare as text.
QString idOf(const ProbeReply &reply)
{
    return DemoStore::idText(reply.json().value(u"data").toObject().value(u"id"));
}

// Builds the body for adding a customer. Each call in these tests passes a different phone, so no
// creation depends on how a repeated number is treated.
QJsonObject customer(const char *name, const char *phone)
{
    return {{"name", name}, {"phone", phone}};
}

} // namespace

// Adds three customers in turn, removing each of the first two before the next is added. The
// second creation checks ids within one run, the third checks them across a restart.
TEST(RecordIds, ARemovedRecordsIdIsNeverGivenAgainAlsoAfterARestart)
{
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    StandInCaller caller(fixture.baseUrl());

    // A paid sale for a new customer, who is then deleted.
    const QString first =
        idOf(caller.call(owner, "POST", "customers?shopId=1", customer("Ravi Kale", "9822000001")));
    // An empty id would turn into customer 0 in the sale and into a DELETE without an id, so the
    // test stops here.
    ASSERT_FALSE(first.isEmpty());
    // The sale is paid and DINE_IN because a debt or a delivery still awaited would block the
    // deletion that follows with a 409.
    ASSERT_EQ(caller
                  .call(owner, "POST", "orders?shopId=1",
                        QJsonObject{{"product", QJsonArray{QJsonObject{
                                                    {"id", 3}, {"amount", 40}, {"quantity", 1}}}},
                                    {"customerId", first.toLongLong()},
                                    {"paymentType", "cash"},
                                    {"recievedAmount", 42},
                                    {"orderType", "DINE_IN"}})
                  .status,
              201);
    ASSERT_EQ(caller.call(owner, "DELETE", "customers/" + first + "?shopId=1").status, 200);

    // Created while the first customer's order is still in the store: were the id given again,
    // that order would now appear to be Meera's.
    const QString second = idOf(
        caller.call(owner, "POST", "customers?shopId=1", customer("Meera Kale", "9822000002")));
    EXPECT_NE(second, first);
    // The new customer owns none of the deleted one's sales.
    for (const QJsonValue &order : fixture.store().list(OrderLedger::collection))
        EXPECT_NE(DemoStore::idText(order.toObject().value(u"customerId")), second);

    // The newest customer is removed before the restart, so no customer record is left holding the
    // highest id. A server that worked out the next id as the largest surviving one plus one would
    // give this id again.
    ASSERT_EQ(caller.call(owner, "DELETE", "customers/" + second + "?shopId=1").status, 200);
    ASSERT_TRUE(fixture.restart());
    // The caller is built anew from the base URL as it stands after the restart.
    StandInCaller again(fixture.baseUrl());
    const QString third =
        idOf(again.call(owner, "POST", "customers?shopId=1", customer("Asha Kale", "9822000003")));
    // Greater, not merely different: this rules out the first customer's id as well as the
    // second's. The ids are compared as numbers, since as text "10" would sort before "9".
    EXPECT_GT(third.toLongLong(), second.toLongLong());
}

// Fills a new shop with one product and one customer, deletes the shop, then looks for the records
// both in the store and through the routes. A further shop created afterwards must start with a
// higher id and no products.
TEST(RecordIds, ADeletedShopTakesItsRecordsWithIt)
{
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    StandInCaller caller(fixture.baseUrl());
    const QString shop =
        idOf(caller.call(owner, "POST", "shops",
                         QJsonObject{{"name", "Annapurna Kothrud"}, {"address", "Kothrud"}}));
    ASSERT_FALSE(shop.isEmpty());
    // Sends a call on behalf of the new shop: its id goes in as the last argument of call, besides
    // the shopId that the targets below carry.
    const auto inShop = [&](const QByteArray &method, const QString &target,
                            const QJsonObject &body) {
        return caller.call(owner, method, target,
                           QJsonDocument(body).toJson(QJsonDocument::Compact), {}, shop.toUtf8());
    };
    const QString product = idOf(
        inShop("POST", "products?shopId=" + shop, {{"name", "Kothrud Poha"}, {"basePrice", 40}}));
    const QString buyer =
        idOf(inShop("POST", "customers?shopId=" + shop, customer("Kiran Joshi", "9822000004")));
    // Both ids must be real before the shop goes. With an empty one, the lookups after the
    // deletion would find nothing whether or not the records had been removed.
    ASSERT_FALSE(product.isEmpty());
    ASSERT_FALSE(buyer.isEmpty());

    ASSERT_EQ(caller.call(owner, "DELETE", "shops/" + shop, QByteArray(), {}, {}).status, 200);
    // Looked up in the store itself, because a 404 from the route would also fit a product that is
    // merely hidden from this caller.
    EXPECT_FALSE(fixture.store().get(QStringLiteral("products"), product));
    EXPECT_FALSE(fixture.store().get(QStringLiteral("customers"), buyer));
    EXPECT_EQ(caller.call(owner, "GET", "products/" + product).status, 404);

    // Created only after the deletion, so that a reused shop id would show here, as would products
    // left behind under it.
    const QString next = idOf(caller.call(
        owner, "POST", "shops", QJsonObject{{"name", "Annapurna Aundh"}, {"address", "Aundh"}}));
    EXPECT_GT(next.toLongLong(), shop.toLongLong());
    const ProbeReply products =
        caller.call(owner, "GET", "products?shopId=" + next, QByteArray(), {}, next.toUtf8());
    // The status is checked along with the list, because toArray() also gives an empty array when
    // the reply has no data at all.
    EXPECT_EQ(products.status, 200);
    EXPECT_TRUE(products.json().value(u"data").toArray().isEmpty());
}

// Goods on their way between two shops need both: a shop with a transfer still open (requested,
// approved or in transit) is not deleted, and the refusal names the transfer.
TEST(RecordIds, AShopWithATransferStillOpenIsNotDeleted)
{
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    StandInCaller caller(fixture.baseUrl());
    // Makes a call as the owner in the shop given first. An empty body object is sent as no body
    // at all rather than as an empty JSON object.
    const auto inShop = [&](const QByteArray &shop, const QByteArray &method,
                            const QString &target, const QJsonObject &body = {}) {
        return caller.call(owner, method, target,
                           body.isEmpty() ? QByteArray()
                                          : QJsonDocument(body).toJson(QJsonDocument::Compact),
                           {}, shop);
    };
    const ProbeReply requested =
        inShop("1", "POST", "stock-transfers",
               {{"fromShopId", 1},
                {"toShopId", 2},
                {"items", QJsonArray{QJsonObject{{"productId", 2}, {"requestedQty", 3}}}}});
    ASSERT_EQ(requested.status, 201) << requested.body.toStdString();
    const QString transfer = idOf(requested);
    const QString number =
        requested.json().value(u"data").toObject().value(u"transferNo").toString();
    // Reads the stock afresh from the store at each call, so the same lambda serves before and
    // after a request. Product 2 must exist, as the result of get is dereferenced unchecked.
    const auto basmatiStock = [&] {
        return fixture.store().get(QStringLiteral("products"), "2")->value(u"currentStock");
    };

    // One transfer is carried through all the passes: the first leaves it requested, the second
    // approves it, the third dispatches it. The order matters, since each pass builds on the state
    // the one before left.
    for (const char *step : {"", "approve", "dispatch"}) {
        SCOPED_TRACE(step);
        // The empty first step stands for the transfer as requested, with no PATCH to send.
        if (*step) {
            ASSERT_EQ(inShop("1", "PATCH", "stock-transfers/" + transfer + "/" + step).status, 200);
        }
        // Read after the step and before the refused deletion, so a stock change made by
        // dispatching is not mistaken for one made by the refusal.
        const QJsonValue stockBefore = basmatiStock();
        const ProbeReply refused = inShop("1", "DELETE", "shops/2");
        EXPECT_EQ(refused.status, 409) << refused.body.toStdString();
        // The transfer's number, not its id, is what the message must contain.
        EXPECT_TRUE(refused.json().value(u"message").toString().contains(number))
            << refused.body.toStdString();
        EXPECT_TRUE(fixture.store().get(QStringLiteral("shops"), "2"));
        EXPECT_EQ(basmatiStock(), stockBefore);
    }

    // Once shop 2 has received the goods, it may go; the transfer stays in shop 1's history.
    ASSERT_EQ(inShop("2", "PATCH", "stock-transfers/" + transfer + "/receive").status, 200);
    EXPECT_EQ(inShop("1", "DELETE", "shops/2").status, 200);
    EXPECT_EQ(inShop("1", "GET", "stock-transfers/" + transfer).status, 200);
    // Read after shop 2 is gone: had its deletion given the 3 packs back to the sender, this would
    // be 40.
    EXPECT_EQ(basmatiStock(), 37);
}

// Adds a seller, signs in with the new account's own password and removes it, then tries both of
// its tokens. The last part adds another seller to see that the old token does not come to life
// again.
TEST(RecordIds, ARemovedSellersTokensStopAtOnce)
{
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    StandInCaller caller(fixture.baseUrl());
    HttpProbe probe(fixture.baseUrl());
    const QJsonObject newSeller{{"firstName", "Nikhil"},
                                {"lastName", "Rane"},
                                {"phone", "9822000005"},
                                {"email", "nikhil.rane@example.com"},
                                {"password", "Seller@123"}};
    ASSERT_EQ(caller.call(owner, "POST", "sellers/1", newSeller).status, 201);
    const ProbeReply login = probe.fetch("POST", "auth/login",
                                         QJsonDocument(QJsonObject{{"identifier", "9822000005"},
                                                                   {"password", "Seller@123"},
                                                                   {"deviceId", "test-device"},
                                                                   {"platform", "linux"},
                                                                   {"appVersion", "1.0.0"}})
                                             .toJson());
    ASSERT_EQ(login.status, 200) << login.body.toStdString();
    const QJsonObject tokens = login.json().value(u"data").toObject();
    const QByteArray access = tokens.value(u"accessToken").toString().toUtf8();
    const QString userId = DemoStore::idText(tokens.value(u"user").toObject().value(u"id"));
    // The token has to work before the removal; otherwise the 401 afterwards would say nothing
    // about the removal.
    ASSERT_EQ(caller.callWithToken(access, "GET", "products").status, 200);

    ASSERT_EQ(caller.call(owner, "DELETE", "sellers/1/" + userId).status, 200);
    EXPECT_EQ(caller.callWithToken(access, "GET", "products").status, 401);
    // The refresh token must die too, or the removed seller could trade it for a new access token.
    EXPECT_EQ(probe
                  .fetch("POST", "auth/refresh",
                         QJsonDocument(QJsonObject{{"refreshToken", tokens.value(u"refreshToken")}})
                             .toJson())
                  .status,
              401);

    // The next seller gets an id of their own: the old token reads nothing of theirs.
    QJsonObject other = newSeller;
    // Phone and email both differ from the removed seller's, so this creation does not depend on
    // whether those are free again.
    other["phone"] = "9822000006";
    other["email"] = "asha.rane@example.com";
    const ProbeReply added = caller.call(owner, "POST", "sellers/1", other);
    ASSERT_EQ(added.status, 201);
    EXPECT_NE(idOf(added), userId);
    // Tried again now that another account exists. With a reused user id, the old token could have
    // been taken for the new seller's.
    EXPECT_EQ(caller.callWithToken(access, "GET", "products").status, 401);
}

TEST(RecordIds, SigningOutEndsTheSessionsAccessToken)
{
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    StandInCaller caller(fixture.baseUrl());
    HttpProbe probe(fixture.baseUrl());
    // Signs in to one account and returns the data of the reply. Both calls send the same
    // deviceId, so the two sessions differ only in being separate sign-ins.
    const auto signIn = [&] {
        return probe
            .fetch("POST", "auth/login",
                   QJsonDocument(QJsonObject{{"identifier", "9876543212"},
                                             {"password", "Demo@1234"},
                                             {"deviceId", "test-device"},
                                             {"platform", "linux"},
                                             {"appVersion", "1.0.0"}})
                       .toJson())
            .json()
            .value(u"data")
            .toObject();
    };
    const QJsonObject session = signIn();
    // Opened before the sign-out as the counterpart: it must still work at the end, which shows
    // that only one session was closed and not the whole account.
    const QJsonObject otherDevice = signIn();
    const QByteArray access = session.value(u"accessToken").toString().toUtf8();
    ASSERT_EQ(caller.callWithToken(access, "GET", "products").status, 200);

    // A refreshed pair belongs to the same session.
    const QJsonObject refreshed =
        probe
            .fetch("POST", "auth/refresh",
                   QJsonDocument(QJsonObject{{"refreshToken", session.value(u"refreshToken")}})
                       .toJson())
            .json()
            .value(u"data")
            .toObject();
    const QByteArray newAccess = refreshed.value(u"accessToken").toString().toUtf8();
    // A failed refresh would leave this empty, and the 401 expected for it after the sign-out
    // would then prove nothing.
    ASSERT_FALSE(newAccess.isEmpty());

    // The sign-out is posted by hand because it carries both the session's access token as a
    // header and its refresh token in the body. NoProxy keeps a proxy configured on the machine
    // out of the way.
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    // A relative URL replaces whatever follows the last slash of the base, so the base URL must
    // end in a slash if it has a path to keep.
    QNetworkRequest request(fixture.baseUrl().resolved(QUrl("auth/logout")));
    request.setRawHeader("Authorization", "Bearer " + newAccess);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    ASSERT_EQ(HttpProbe::wait(
                  manager.post(
                      request,
                      QJsonDocument(QJsonObject{{"refreshToken", refreshed.value(u"refreshToken")}})
                          .toJson()))
                  .status,
              200);

    EXPECT_EQ(caller.callWithToken(newAccess, "GET", "products").status, 401);
    // The access token from before the refresh ends as well, although the sign-out named only the
    // refreshed pair.
    EXPECT_EQ(caller.callWithToken(access, "GET", "products").status, 401);
    // Another device's session goes on.
    EXPECT_EQ(
        caller
            .callWithToken(otherDevice.value(u"accessToken").toString().toUtf8(), "GET", "products")
            .status,
        200);
}

// Tries the two grounds for refusing a deletion separately, a debt and an order not yet delivered,
// and tells them apart by the wording of the message.
TEST(RecordIds, ACustomerWhoOwesOrAwaitsAnOrderIsNotDeleted)
{
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    StandInCaller caller(fixture.baseUrl());
    // Sunita Pawar owes 450.
    const ProbeReply owes = caller.call(owner, "DELETE", "customers/3?shopId=1");
    EXPECT_EQ(owes.status, 409);
    EXPECT_TRUE(owes.json().value(u"message").toString().contains(u"owes"));

    // Mohammed Shaikh owes nothing but awaits a paid delivery.
    ASSERT_EQ(caller
                  .call(owner, "POST", "orders?shopId=1",
                        QJsonObject{{"product", QJsonArray{QJsonObject{
                                                    {"id", 3}, {"amount", 40}, {"quantity", 1}}}},
                                    {"customerId", 4},
                                    {"paymentType", "cash"},
                                    {"recievedAmount", 42},
                                    {"orderType", "DELIVERY"}})
                  .status,
              201);
    // The sale just booked is paid like the one in the first test here and differs in being a
    // DELIVERY, so the open delivery is what stands in the way.
    const ProbeReply awaits = caller.call(owner, "DELETE", "customers/4?shopId=1");
    EXPECT_EQ(awaits.status, 409);
    EXPECT_TRUE(awaits.json().value(u"message").toString().contains(u"on its way"));
    // Both refusals must leave the records in place, which the status alone does not show.
    EXPECT_TRUE(fixture.store().get(QStringLiteral("customers"), QStringLiteral("3")));
    EXPECT_TRUE(fixture.store().get(QStringLiteral("customers"), QStringLiteral("4")));
}
