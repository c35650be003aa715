// Every move that adds stock (a purchase receipt, a transfer received or cancelled on its way,
// a sale cancelled or taken back) checks the product's stock after the whole move against the
// largest one kept, and refuses it naming the product, moving nothing; goods on their way never
// vanish with a product deleted at the shop they left.
#include "demo_store.h"
#include "stand_in_caller.h"
#include "testing/dev_server_fixture.h"

#include <QJsonArray>
#include <functional>
#include <gtest/gtest.h>

using namespace DemoUsers;

namespace {

// Basmati Rice 1 kg: product 2 of shop 1, sold by shop 2 as product 37 under the same SKU.
constexpr int basmati = 2;
const QString basmatiAtBaner = QStringLiteral("37");
// One below the largest stock kept, so even the smallest move here passes the bound: 3 packs taken
// back would make 1,000,000,001 and 5 packs 1,000,000,003.
constexpr double nearBound = 999'999'998;

// Dereferences the record without checking that it was found, so the product must still exist in
// the store when this is asked.
double stockOf(const DemoStore &store, const QString &productId)
{
    return store.get(QStringLiteral("products"), productId)->value(u"currentStock").toDouble();
}

// ASSERT_TRUE needs a function returning void, which the moves below are not. A failed update ends
// this helper and marks the test failed, but the caller carries on with its move.
void setStock(DemoStore &store, const QString &productId, double stock)
{
    ASSERT_TRUE(store.update(QStringLiteral("products"), productId, {{"currentStock", stock}}));
}

class StockMovesTest : public ::testing::Test
{
protected:
    // A fatal failure here makes gtest skip the test body, so no call goes out to a server that
    // did not start.
    void SetUp() override { ASSERT_TRUE(fixture.started()); }

    // A transfer of 5 packs of basmati from shop 1 to shop 2, approved and dispatched; its id.
    QString basmatiOnItsWay()
    {
        const ProbeReply created = caller.call(
            owner, "POST", "stock-transfers",
            QJsonObject{
                {"fromShopId", 1},
                {"toShopId", 2},
                {"items", QJsonArray{QJsonObject{{"productId", basmati}, {"requestedQty", 5}}}}});
        EXPECT_EQ(created.status, 201) << created.body.toStdString();
        // Going through QVariant gives the id as text whether the reply holds it as a number or a
        // string; toString() on a JSON number would give an empty text.
        const QString id =
            created.json().value(u"data").toObject().value(u"id").toVariant().toString();
        // The order matters: a transfer is approved before it is dispatched, and it is the
        // dispatch that puts the goods on their way. The call names no shop, so both steps go out
        // under shop 1, the sender.
        for (const char *step : {"approve", "dispatch"})
            EXPECT_EQ(
                caller.call(owner, "PATCH", QStringLiteral("stock-transfers/%1/%2").arg(id, step))
                    .status,
                200);
        return id;
    }

    // Sends a bodyless PATCH as the owner, with shop 2 in the x-shop-id header. The two empty
    // braces stand for the body and the extra headers; with six arguments the QByteArray overload
    // is the one that fits, as the QJsonObject one takes no shop.
    ProbeReply atBaner(const QString &target)
    {
        return caller.call(owner, "PATCH", target, {}, {}, "2");
    }

    // A cash sale of 3 packs of basmati; its id.
    QString basmatiSold()
    {
        // At 145 a pack the three come to 435, which the 500 received covers.
        const ProbeReply booked = caller.call(
            seller, "POST", "orders",
            QJsonObject{{"product", QJsonArray{QJsonObject{
                                        {"id", basmati}, {"amount", 145}, {"quantity", 3}}}},
                        {"paymentType", "cash"},
                        {"recievedAmount", 500},
                        {"orderType", "DINE_IN"}});
        EXPECT_EQ(booked.status, 201) << booked.body.toStdString();
        return booked.json().value(u"data").toObject().value(u"id").toVariant().toString();
    }

    // Must stay above the caller: members are built in the order they are declared, and the caller
    // takes its base URL from the started fixture.
    DevServerFixture fixture;
    StandInCaller caller{fixture.baseUrl()};
};

} // namespace

// The cases run one after another on the same store, so a case starts from the stock the one
// before it left behind. Each move therefore prepares its goods first and sets the stock it needs
// just before the last call.
TEST_F(StockMovesTest, AMoveThatWouldTakeAStockPastItsBoundIsRefusedNamingTheProduct)
{
    struct Case
    {
        const char *what;
        QString product;                  // whose stock would pass the bound
        std::function<ProbeReply()> move; // sets the stock near the bound and moves
    };
    DemoStore &store = fixture.store();
    const QString basmatiId = QString::number(basmati);
    const QList<Case> cases{
        {"a receipt of one product ordered on two lines", QStringLiteral("4"),
         [&] {
             const ProbeReply ordered = caller.call(
                 owner, "POST", "purchase-orders",
                 QJsonObject{
                     {"syncId", "po-two-lines"},
                     {"supplierId", 1},
                     {"items",
                      QJsonArray{
                          QJsonObject{{"productId", 4}, {"quantity", 600}, {"unitCost", 180}},
                          QJsonObject{{"productId", 4}, {"quantity", 600}, {"unitCost", 175}}}}});
             EXPECT_EQ(ordered.status, 201) << ordered.body.toStdString();
             const QJsonObject order = ordered.json().value(u"data").toObject();
             QJsonArray receipt;
             // Receives both lines in full in one request, using the line ids the service gave
             // them when the order was booked.
             for (const QJsonValue &line : order.value(u"items").toArray())
                 receipt.append(QJsonObject{{"purchaseOrderItemId", line.toObject().value(u"id")},
                                            {"receivedQty", 600}});
             // Leaves room for one line but not for both: 999,999,000 + 600 = 999,999,600 still
             // fits, while + 1,200 = 1,000,000,200 does not. A check made line by line against the
             // starting stock would let this receipt through.
             setStock(store, QStringLiteral("4"), 999'999'000);
             return caller.call(
                 owner, "POST",
                 QStringLiteral("purchase-orders/%1/receive").arg(order.value(u"id").toInteger()),
                 QJsonObject{{"items", receipt}});
         }},
        {"a transfer received", basmatiAtBaner,
         [&] {
             const QString id = basmatiOnItsWay();
             setStock(store, basmatiAtBaner, nearBound);
             return atBaner(QStringLiteral("stock-transfers/%1/receive").arg(id));
         }},
        {"a transfer cancelled on its way", basmatiId,
         [&] {
             const QString id = basmatiOnItsWay();
             setStock(store, basmatiId, nearBound);
             // Shop 2 sends the cancel, but the goods go back to shop 1, so it is shop 1's product
             // whose stock is near the bound.
             return atBaner(QStringLiteral("stock-transfers/%1/cancel").arg(id));
         }},
        {"a sale taken back", basmatiId,
         [&] {
             const QString id = basmatiSold();
             // Set after the sale, because the sale itself lowers the stock. Set before it, the
             // figure would drop to 999,999,995 and the return would bring it back to 999,999,998,
             // which is within the bound.
             setStock(store, basmatiId, nearBound);
             return caller.call(owner, "POST", QStringLiteral("orders/%1/returns").arg(id),
                                QJsonObject());
         }},
        {"a sale cancelled", basmatiId,
         [&] {
             const QString id = basmatiSold();
             setStock(store, basmatiId, nearBound);
             return caller.call(owner, "PATCH", QStringLiteral("orders/%1/status").arg(id),
                                QJsonObject{{"status", "cancel"}});
         }},
    };
    for (const Case &refused : cases) {
        SCOPED_TRACE(refused.what);
        const ProbeReply reply = refused.move();
        // Read after the move, so it shows what the refusal left in the store.
        const double held = stockOf(store, refused.product);
        EXPECT_TRUE(reply.status == 409 || reply.status == 422) << reply.body.toStdString();
        const QString name =
            store.get(QStringLiteral("products"), refused.product)->value(u"name").toString();
        EXPECT_TRUE(reply.body.contains(name.toUtf8())) << reply.body.toStdString();
        EXPECT_TRUE(reply.body.contains("would pass 999999999")) << reply.body.toStdString();
        EXPECT_LE(held, 999'999'999);
        // The stock must be exactly one of the two figures the cases set. This catches a receipt
        // that booked its first line before refusing the second: 999,999,600 would pass the check
        // above but not this one.
        EXPECT_TRUE(held == nearBound || held == 999'999'000) << held;
    }
}

TEST_F(StockMovesTest, GoodsOnTheirWayGoBackOnlyToAProductTheSourceStillSells)
{
    DemoStore &store = fixture.store();
    const QString id = basmatiOnItsWay();
    // Deletes the product at the sending shop while 5 packs of it are in transit, so the transfer
    // now points to a product the catalogue no longer has.
    ASSERT_EQ(
        caller.call(owner, "DELETE", QStringLiteral("products/%1?shopId=1").arg(basmati)).status,
        200);

    // With nowhere to go back to, the cancel is refused with the reason and the goods stay on
    // their way.
    const ProbeReply refused = atBaner(QStringLiteral("stock-transfers/%1/cancel").arg(id));
    EXPECT_EQ(refused.status, 409) << refused.body.toStdString();
    EXPECT_TRUE(
        refused.json()
            .value(u"message")
            .toString()
            .contains(u"Basmati Rice 1 kg is no longer in Annapurna Kirana Store's catalogue"))
        << refused.body.toStdString();
    EXPECT_EQ(store.get(QStringLiteral("stockTransfers"), id)->value(u"status"),
              QJsonValue("IN_TRANSIT"));

    // Once the shop sells basmati under its SKU again, the cancel puts the goods there.
    const ProbeReply again = caller.call(owner, "POST", "products?shopId=1",
                                         QJsonObject{{"name", "Basmati Rice 1 kg"},
                                                     {"sku", "AK1-0002"},
                                                     {"basePrice", 145},
                                                     {"initialStock", 0},
                                                     {"unit", "PIECE"}});
    ASSERT_EQ(again.status, 201) << again.body.toStdString();
    const ProbeReply cancelled = atBaner(QStringLiteral("stock-transfers/%1/cancel").arg(id));
    EXPECT_EQ(cancelled.status, 200) << cancelled.body.toStdString();
    // The new product has an id of its own and started with 0, so 5 shows that the returned goods
    // found it by its SKU and were added once.
    EXPECT_EQ(
        stockOf(store, again.json().value(u"data").toObject().value(u"id").toVariant().toString()),
        5);
}

TEST_F(StockMovesTest, GoodsOnTheirWayFromADeletedProductCanStillBeReceived)
{
    DemoStore &store = fixture.store();
    const QString id = basmatiOnItsWay();
    // Taken after the dispatch and before the receipt, so the difference checked at the end is the
    // receipt's 5 packs alone.
    const double atBanerBefore = stockOf(store, basmatiAtBaner);
    ASSERT_EQ(
        caller.call(owner, "DELETE", QStringLiteral("products/%1?shopId=1").arg(basmati)).status,
        200);
    EXPECT_EQ(atBaner(QStringLiteral("stock-transfers/%1/receive").arg(id)).status, 200);
    EXPECT_EQ(stockOf(store, basmatiAtBaner), atBanerBefore + 5);
}
