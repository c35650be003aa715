// The purchasing repository against the in-process stand-in: what each call sends, what the
// stand-in books (orders once per sync id, receipts line by line into stock), and how refusals
// and failures come back.
#include "core/localization/app_localizations.h"
#include "purchases_test_support.h"

#include <QJsonDocument>

namespace {
// Drives the purchasing repository through the network layer into an in-process server and checks
// both ends: the request as it was recorded and the records as they were stored. The fixture
// builds a new environment for each test, signed in with shop 1 active. Calls are settled before
// their result is read, where right is success and left a failure with a message. lineOf picks an
// order's line by product, not by position; on a miss it records a failure and returns an empty
// line, so the caller carries on.
PurchaseOrderItem lineOf(const PurchaseOrder &order, const QString &productId)
{
    for (const PurchaseOrderItem &item : order.items) {
        if (item.productId == productId)
            return item;
    }
    ADD_FAILURE() << "no line of product " << productId.toStdString();
    return {};
}
} // namespace

TEST_F(PurchasesTest, AnOrderIsSentAsConfirmedAndBookedOncePerSyncId)
{
    const qsizetype before = ordersOfShop(QStringLiteral("1"));
    const auto saved = settled(repository->addPurchaseOrder(riceOrder(QStringLiteral("sync-1"))));
    ASSERT_TRUE(saved.isRight()) << saved.leftValue().message.toStdString();

    // Read at this point because the second send and newestOrder() below add requests of their own
    // to this path, and last() would then return one of those.
    const DevRequest sent = env->requestsTo(QStringLiteral("/purchase-orders")).last();
    EXPECT_EQ(sent.queryValue(QStringLiteral("shopId")), QStringLiteral("1"));
    const QJsonObject body = sent.json();
    // Four of the five keys are checked by name below; the count catches a key that is added or
    // dropped.
    EXPECT_EQ(body.keys().size(), 5);
    EXPECT_EQ(body.value(u"supplierId"), QJsonValue(1));
    // The expected text is computed because midnight is local time, so its UTC form depends on the
    // machine's zone: at UTC+5:30 it is 2025-03-09T18:30:00.000Z, the day before.
    EXPECT_EQ(body.value(u"expectedAt").toString(),
              QDateTime(QDate(2025, 3, 10), QTime(0, 0))
                  .toUTC()
                  .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")));
    EXPECT_EQ(body.value(u"syncId"), QJsonValue(QStringLiteral("sync-1")));
    // Whole quantities as whole numbers, the fraction of a kilogram as it was confirmed.
    EXPECT_EQ(
        QJsonDocument(body.value(u"items").toArray()).toJson(QJsonDocument::Compact),
        R"([{"productId":2,"quantity":10,"unitCost":95},{"productId":1,"quantity":2.5,"unitCost":52}])");

    // The same order sent again (a retry that never saw the answer) books nothing more.
    ASSERT_TRUE(
        settled(repository->addPurchaseOrder(riceOrder(QStringLiteral("sync-1")))).isRight());
    // The repeat is answered with success, not with a duplicate error, yet the two calls raise the
    // count by one.
    EXPECT_EQ(ordersOfShop(QStringLiteral("1")), before + 1);

    const PurchaseOrder order = newestOrder();
    EXPECT_EQ(order.status, PurchaseOrderStatus::ordered);
    EXPECT_EQ(order.supplierName, QStringLiteral("Shree Ganesh Traders"));
    EXPECT_DOUBLE_EQ(lineOf(order, QStringLiteral("1")).quantity, 2.5);
    EXPECT_EQ(lineOf(order, QStringLiteral("1")).unit, QStringLiteral("KG"));
    // 10 × 95 = 950 for the basmati plus 2.5 × 52 = 130 for the loose rice gives 1080. The tax is
    // 950 × 0.05 = 47.5, and the two add up to 1127.5.
    EXPECT_DOUBLE_EQ(order.subtotal, 1080);
    EXPECT_DOUBLE_EQ(order.tax, 47.5); // 5 % on the basmati only
    EXPECT_DOUBLE_EQ(order.grandTotal, 1127.5);
}

TEST_F(PurchasesTest, TheServiceRefusesAFractionOfAProductCountedInUnits)
{
    AddPurchaseOrderParams params = riceOrder(QStringLiteral("sync-2"));
    // Item 0 is the basmati. The loose rice keeps its 2.5, which the test above shows is accepted,
    // so the 2.75 is the only ground for a refusal.
    params.items[0].quantity = 2.75;
    const auto saved = settled(repository->addPurchaseOrder(params));
    ASSERT_TRUE(saved.isLeft());
    EXPECT_TRUE(saved.leftValue().message.contains(QStringLiteral("whole units")))
        << saved.leftValue().message.toStdString();
    // One bad line refuses the whole order; the valid loose rice is not booked without it.
    EXPECT_EQ(ordersOfShop(QStringLiteral("1")), 4); // the seeded ones
}

TEST_F(PurchasesTest, ReceivingPartThenTheRestRaisesStockByExactlyWhatArrived)
{
    ASSERT_TRUE(
        settled(repository->addPurchaseOrder(riceOrder(QStringLiteral("sync-3")))).isRight());
    // The order is read back because a receipt names order lines by the ids they got when the
    // order was booked, not by product ids.
    const PurchaseOrder order = newestOrder();
    const PurchaseOrderItem basmati = lineOf(order, QStringLiteral("2"));
    const PurchaseOrderItem loose = lineOf(order, QStringLiteral("1"));
    const double basmatiStock = stockOf(QStringLiteral("2"));
    const double looseStock = stockOf(QStringLiteral("1"));

    // Receiving 4 of 10 and 1.25 of 2.5 leaves 6 and 1.25 pending, so the order must end up
    // partial.
    ASSERT_TRUE(settled(repository->receivePurchaseOrderItems(
                            order.id, {{basmati.id, 4}, {loose.id, 1.25}}, QStringLiteral("r-1")))
                    .isRight());
    const DevRequest sent =
        env->requestsTo(QStringLiteral("/purchase-orders/") + order.id + QStringLiteral("/receive"))
            .last();
    EXPECT_EQ(sent.header("Idempotency-Key"), QByteArray("r-1"));
    // The order holds the line id as text while the request carries a number. QJsonValue compares
    // types as well, so an id sent as text would fail here.
    EXPECT_EQ(
        sent.json().value(u"items").toArray().first().toObject().value(u"purchaseOrderItemId"),
        QJsonValue(basmati.id.toLongLong()));
    PurchaseOrder read = settled(repository->getPurchaseOrderDetails(order.id)).rightValue();
    EXPECT_EQ(read.status, PurchaseOrderStatus::partial);
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("2")), basmatiStock + 4);
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("1")), looseStock + 1.25);

    // The same receipt sent again (its answer was lost) books nothing more.
    ASSERT_TRUE(settled(repository->receivePurchaseOrderItems(
                            order.id, {{basmati.id, 4}, {loose.id, 1.25}}, QStringLiteral("r-1")))
                    .isRight());
    // Only the key r-1 marks this as a repeat: with 6 still pending, another 4 would be a valid
    // receipt and would bring the rise to 8.
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("2")), basmatiStock + 4);

    // A new key makes this a receipt of its own. 4 + 6 = 10 and 1.25 + 1.25 = 2.5 fill both lines
    // exactly.
    ASSERT_TRUE(settled(repository->receivePurchaseOrderItems(
                            order.id, {{basmati.id, 6}, {loose.id, 1.25}}, QStringLiteral("r-2")))
                    .isRight());
    read = settled(repository->getPurchaseOrderDetails(order.id)).rightValue();
    EXPECT_EQ(read.status, PurchaseOrderStatus::received);
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("2")), basmatiStock + 10);
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("1")), looseStock + 2.5);
    // The repeated r-1 must leave no event either: the order and its two booked receipts make 3,
    // where an entry for each receive call would make 4.
    EXPECT_EQ(read.timeline.size(), 3);

    // A fully received order takes no more.
    const auto more = settled(
        repository->receivePurchaseOrderItems(order.id, {{basmati.id, 1}}, QStringLiteral("r-3")));
    // The key r-3 is new, so this refusal cannot be the replay of an earlier answer; it comes from
    // the order having nothing pending.
    ASSERT_TRUE(more.isLeft());
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("2")), basmatiStock + 10);
}

TEST_F(PurchasesTest, EachLineIsCheckedOnItsOwnWhenReceiving)
{
    ASSERT_TRUE(
        settled(repository->addPurchaseOrder(riceOrder(QStringLiteral("sync-4")))).isRight());
    const PurchaseOrder order = newestOrder();
    const PurchaseOrderItem basmati = lineOf(order, QStringLiteral("2"));
    const PurchaseOrderItem loose = lineOf(order, QStringLiteral("1"));
    const double stock = stockOf(QStringLiteral("2"));

    struct Case
    {
        const char *what;
        QList<ReceivedLine> lines;
    };
    // Several entries would pass a weaker check. Each 6 fits the 10 pending, but together they
    // make 12; 2.5 is below 10, but the basmati is counted in whole units.
    const QList<Case> refused{
        // 12.5 units in all fit the order's 12.5, but the basmati line has only 10 pending.
        {"more than one line's pending", {{basmati.id, 11}, {loose.id, 1.5}}},
        {"the same line twice beyond its pending", {{basmati.id, 6}, {basmati.id, 6}}},
        {"a fraction of a counted product", {{basmati.id, 2.5}}},
        {"a line of another order", {{QStringLiteral("1001"), 1}}},
        {"nothing", {}},
    };
    for (const Case &refusal : refused) {
        const auto answer =
            settled(repository->receivePurchaseOrderItems(order.id, refusal.lines, QString()));
        EXPECT_TRUE(answer.isLeft()) << refusal.what;
    }
    // One reading serves for all the cases, as none may book anything. If the first 6 of the
    // doubled line were booked before the second was refused, it would show here.
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("2")), stock);
    EXPECT_EQ(settled(repository->getPurchaseOrderDetails(order.id)).rightValue().status,
              PurchaseOrderStatus::ordered);
}

TEST_F(PurchasesTest, ACancelledOrderCannotBeReceivedOrCancelledAgain)
{
    ASSERT_TRUE(
        settled(repository->addPurchaseOrder(riceOrder(QStringLiteral("sync-5")))).isRight());
    const PurchaseOrder order = newestOrder();
    ASSERT_TRUE(settled(repository->cancelPurchaseOrder(order.id)).isRight());
    EXPECT_EQ(settled(repository->getPurchaseOrderDetails(order.id)).rightValue().status,
              PurchaseOrderStatus::cancelled);

    const double stock = stockOf(QStringLiteral("2"));
    // One unit of the 10 pending would be a valid receipt for an open order, so it is the
    // cancelled status that stops it.
    const auto received = settled(repository->receivePurchaseOrderItems(
        order.id, {{lineOf(order, QStringLiteral("2")).id, 1}}, QStringLiteral("r-9")));
    ASSERT_TRUE(received.isLeft());
    EXPECT_EQ(received.leftValue().message, QStringLiteral("A cancelled order cannot be received"));
    EXPECT_DOUBLE_EQ(stockOf(QStringLiteral("2")), stock);
    // Cancelling twice is a failure, unlike a repeated order or receipt, which is answered with
    // success.
    EXPECT_TRUE(settled(repository->cancelPurchaseOrder(order.id)).isLeft());
}

TEST_F(PurchasesTest, TheOrderListFiltersByStatusAndCountsTheShopsOrders)
{
    const auto all = settled(repository->getPurchaseOrders(std::nullopt, PurchaseOrderStatus::all));
    ASSERT_TRUE(all.isRight());
    EXPECT_EQ(all.rightValue().total, 4);
    EXPECT_EQ(all.rightValue().data.first().poNumber, QStringLiteral("PO-00004")); // newest first
    // Taken before the next list call becomes the last one. A missing page and the status "all"
    // are expressed by leaving the item out, while the limit of 8 is sent without the caller
    // naming it.
    const DevRequest first = env->requestsTo(QStringLiteral("/purchase-orders")).last();
    EXPECT_FALSE(first.hasQueryItem(QStringLiteral("status")));
    EXPECT_FALSE(first.hasQueryItem(QStringLiteral("page")));
    EXPECT_EQ(first.queryValue(QStringLiteral("limit")), QStringLiteral("8"));

    const auto partial =
        settled(repository->getPurchaseOrders(std::nullopt, PurchaseOrderStatus::partial));
    ASSERT_TRUE(partial.isRight());
    EXPECT_EQ(partial.rightValue().data.size(), 1);
    EXPECT_EQ(env->requestsTo(QStringLiteral("/purchase-orders"))
                  .last()
                  .queryValue(QStringLiteral("status")),
              QStringLiteral("PARTIAL"));

    const auto summary = settled(repository->getPurchaseSummary());
    ASSERT_TRUE(summary.isRight());
    // 1 + 2 + 1 = 4, so the partly received order found above is counted under one of these three
    // figures.
    EXPECT_EQ(
        summary.rightValue(),
        (PurchaseSummary{
            .totalOrders = 4, .deliveredOrders = 1, .pendingOrders = 2, .cancelledOrders = 1}));
}

TEST_F(PurchasesTest, SuppliersAreSearchedPagedAddedChangedAndDeleted)
{
    // State and city are given as ids in text form; the request must carry the city as the number
    // 25.
    const auto added = settled(repository->addSupplier({.name = QStringLiteral("Kisan Agro"),
                                                        .phone = QStringLiteral("9812345678"),
                                                        .address = QStringLiteral("APMC Yard"),
                                                        .state = QStringLiteral("21"),
                                                        .city = QStringLiteral("25")}));
    ASSERT_TRUE(added.isRight()) << added.leftValue().message.toStdString();
    const QJsonObject sent = env->requestsTo(QStringLiteral("/suppliers")).last().json();
    EXPECT_EQ(sent.value(u"cityId"), QJsonValue(25));
    EXPECT_FALSE(sent.contains(QStringLiteral("email"))); // a new supplier leaves empty fields out

    // The padded lower-case text must still find "Kisan Agro": the spaces are cut off before
    // sending, and the match ignores case.
    const auto found =
        settled(repository->getSuppliers(QStringLiteral(" kisan "), 8, std::nullopt));
    ASSERT_TRUE(found.isRight());
    ASSERT_EQ(found.rightValue().data.size(), 1);
    Supplier kisan = found.rightValue().data.first();
    // The place comes back by name; a name sent back is taken for its id.
    EXPECT_EQ(kisan.city, QStringLiteral("Pune"));
    EXPECT_EQ(kisan.state, QStringLiteral("Maharashtra"));
    EXPECT_EQ(
        env->requestsTo(QStringLiteral("/suppliers")).last().queryValue(QStringLiteral("search")),
        QStringLiteral("kisan"));

    // With the supplier added above there are 4, so page 2 at two per page holds the last ones and
    // nothing follows.
    const auto paged = settled(repository->getSuppliers(QString(), 2, QStringLiteral("2")));
    ASSERT_TRUE(paged.isRight());
    EXPECT_EQ(paged.rightValue().total, 4);
    EXPECT_FALSE(paged.rightValue().hasMore);

    kisan.email = QString(); // cleared by an edit
    kisan.company = QStringLiteral("Kisan Agro LLP");
    ASSERT_TRUE(settled(repository->updateSupplier(kisan)).isRight());
    const Supplier changed = settled(repository->getSupplierDetails(kisan.id)).rightValue();
    EXPECT_EQ(changed.company, QStringLiteral("Kisan Agro LLP"));
    EXPECT_EQ(changed.city, QStringLiteral("Pune"));
    // The details call above went to the same path after the update, so last() would return that
    // read; the update is found by its method instead. The list stays in a variable because the
    // iterator points into it.
    const QList<DevRequest> calls = env->requestsTo(QStringLiteral("/suppliers/") + kisan.id);
    const auto patch = std::find_if(calls.cbegin(), calls.cend(), [](const DevRequest &call) {
        return call.method == HttpMethod::Patch;
    });
    // Ends the test if no update was sent, since the end iterator must not be dereferenced below.
    ASSERT_NE(patch, calls.cend());
    EXPECT_EQ(patch->json().value(u"cityId"), QJsonValue(QStringLiteral("Pune")));
    // Unlike adding, an update sends the emptied field, because leaving it out would not tell the
    // service that it was cleared.
    EXPECT_EQ(patch->json().value(u"email"), QJsonValue(QString()));

    const auto deleted = settled(repository->deleteSupplier(kisan.id));
    ASSERT_TRUE(deleted.isRight());
    EXPECT_EQ(deleted.rightValue(), QStringLiteral("Supplier deleted"));
    EXPECT_FALSE(store().get(QStringLiteral("suppliers"), kisan.id).has_value());
}

TEST_F(PurchasesTest, ADeleteAnsweredWithSuccessFalseIsAFailureWithTheServicesMessage)
{
    // The fault has to be set before the call. Its body is well-formed JSON, so the failure must
    // come from the success flag and not from a parse error.
    server().injectFault(
        QStringLiteral("/suppliers/1"),
        Fault{.malformedBody = R"({"success":false,"message":"Supplier has open orders"})"});
    const auto deleted = settled(repository->deleteSupplier(QStringLiteral("1")));
    ASSERT_TRUE(deleted.isLeft());
    EXPECT_EQ(deleted.leftValue().message, QStringLiteral("Supplier has open orders"));
    EXPECT_TRUE(store().get(QStringLiteral("suppliers"), QStringLiteral("1")).has_value());
}

TEST_F(PurchasesTest, WithoutAnActiveShopNothingIsSent)
{
    // Signs in again over the fixture's session with no active shop, though shop 1 is still among
    // the user's shops: having a shop is not enough.
    env->signIn(QStringLiteral("1"), QString(), {QStringLiteral("1")});
    const qsizetype before = env->requestsTo(QStringLiteral("/purchase-orders")).size();
    const auto orders =
        settled(repository->getPurchaseOrders(std::nullopt, PurchaseOrderStatus::all));
    ASSERT_TRUE(orders.isLeft());
    EXPECT_EQ(orders.leftValue().message, AppLocalizations::tr(QStringLiteral("error_no_shop")));
    EXPECT_TRUE(settled(repository->addPurchaseOrder(riceOrder(QStringLiteral("s")))).isLeft());
    // Both a read and a write were tried. The unchanged count shows that they failed before a
    // request went out, not through a refusal by the server.
    EXPECT_EQ(env->requestsTo(QStringLiteral("/purchase-orders")).size(), before);
}
