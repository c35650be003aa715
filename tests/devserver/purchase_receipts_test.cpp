// Goods received against a purchase order go into the stock of the product ordered: a receipt
// for a product deleted since, or one that would take a stock past the largest one kept, is
// refused naming the product, and books nothing.
#include "demo_store.h"
#include "stand_in_caller.h"
#include "testing/dev_server_fixture.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace DemoUsers;

namespace {

// Purchase order 4 of shop 1 awaits 50.5 kg of Sona Masoori Rice (line 4001, product 1) and
// 12 bags of Chakki Fresh Atta 5 kg (line 4002, product 4).
QJsonObject receiptLineOf(int line, double quantity)
{
    return {{"items",
             QJsonArray{QJsonObject{{"purchaseOrderItemId", line}, {"receivedQty", quantity}}}}};
}

QJsonValue receivedProductStock(const DemoStore &store, const char *productId)
{
    return store.get(QStringLiteral("products"), productId)->value(u"currentStock");
}

} // namespace

TEST(PurchaseReceipts, GoodsForADeletedProductOrBeyondTheStockBoundAreRefusedNamingIt)
{
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    StandInCaller caller(fixture.baseUrl());
    DemoStore &store = fixture.store();
    ASSERT_EQ(caller.call(owner, "DELETE", "products/1?shopId=1").status, 200);
    ASSERT_TRUE(store.update(QStringLiteral("products"), "4", {{"currentStock", 999'999'995}}));
    const QJsonObject orderBefore = *store.get(QStringLiteral("purchaseOrders"), "4");

    struct Case
    {
        const char *what;
        QJsonObject receipt;
        QString saying;
    };
    const QList<Case> cases{
        {"rice deleted from the catalogue", receiptLineOf(4001, 10),
         "Sona Masoori Rice (loose) is no longer in the catalogue"},
        {"atta past 999,999,999 in stock", receiptLineOf(4002, 6),
         "The stock of Chakki Fresh Atta 5 kg would pass 999999999: it holds 999999995 and 6 "
         "would move"},
    };
    for (const Case &refused : cases) {
        SCOPED_TRACE(refused.what);
        const ProbeReply reply =
            caller.call(owner, "POST", "purchase-orders/4/receive?shopId=1", refused.receipt);
        EXPECT_EQ(reply.status, 422) << reply.body.toStdString();
        EXPECT_TRUE(reply.json().value(u"errors").toObject().value(u"items").toString().contains(
            refused.saying))
            << reply.body.toStdString();
        EXPECT_EQ(*store.get(QStringLiteral("purchaseOrders"), "4"), orderBefore);
        EXPECT_EQ(receivedProductStock(store, "4"), 999'999'995);
    }

    // Up to the bound the goods are taken.
    const ProbeReply taken =
        caller.call(owner, "POST", "purchase-orders/4/receive?shopId=1", receiptLineOf(4002, 4));
    EXPECT_EQ(taken.status, 200) << taken.body.toStdString();
    EXPECT_EQ(receivedProductStock(store, "4"), 999'999'999);
}
