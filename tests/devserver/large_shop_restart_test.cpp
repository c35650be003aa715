// The large shops are added once: what the routes make of them afterwards stays, so a shop its
// owner deleted stays deleted and the next start with --large-shop goes ahead.
#include "catalogue/large_shop_seed.h"
#include "demo_store.h"
#include "stand_in_caller.h"
#include "testing/dev_server_fixture.h"
#include "transfers/large_shop_transfers.h"
#include "transfers/transfer_book.h"

#include <gtest/gtest.h>

using namespace DemoUsers;

TEST(LargeShopRestart, AStartAfterTheOwnerDeletedShopFourGoesAheadWithoutIt)
{
    DevServerFixture fixture;
    ASSERT_TRUE(fixture.started());
    ASSERT_TRUE(LargeShopSeed::ensureWithDeliveriesAndTransfers(fixture.store()));

    // Shop 4's open transfers cancelled (the cancel route's steps are tested with the
    // transfers), then the shop deleted through its route.
    DemoStore &store = fixture.store();
    const QString wakad = QString::number(LargeShopTransfers::shopId);
    int cancelled = 0;
    ASSERT_TRUE(store.updateEach(TransferBook::collection, [&](const QJsonObject &transfer) {
        const QString status = transfer.value(u"status").toString();
        if ((DemoStore::idText(transfer.value(u"fromShopId")) != wakad &&
             DemoStore::idText(transfer.value(u"toShopId")) != wakad) ||
            (status != u"REQUESTED" && status != u"APPROVED" && status != u"IN_TRANSIT"))
            return QJsonObject();
        ++cancelled;
        return QJsonObject{{"status", "CANCELLED"}};
    }));
    EXPECT_GT(cancelled, 1000);
    StandInCaller caller(fixture.baseUrl());
    const ProbeReply deleted = caller.call(owner, "DELETE", QStringLiteral("shops/") + wakad);
    ASSERT_EQ(deleted.status, 200) << deleted.body.toStdString();

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(fixture.restart());
        EXPECT_TRUE(LargeShopSeed::ensureWithDeliveriesAndTransfers(fixture.store()));
        EXPECT_FALSE(fixture.store().get(QStringLiteral("shops"), wakad));
        EXPECT_TRUE(
            fixture.store().get(QStringLiteral("shops"), QString::number(LargeShopSeed::shopId)));
    }
}
