// The device's sale store: the stored form, scoping by user and shop, unreadable entries, and
// what a write refuses or survives.
#include "features/pos/data/local/pos_local_data_source.h"
#include "features/pos/data/models/sale_record_codec.h"
#include "platform/testing/test_wait.h"
#include "raw_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// The raw keys written below end in "/u-7/12", made of this user and shop, so they have to change
// together with it.
const SaleScope shopA{.userId = "u-7", .shopId = "12"};

// Tracking is off here while a stored product without that field reads as tracked, so losing the
// field would show. The codec tests compare parts of this product's stored text literally, so
// changing its values or dates affects them too.
Product rice()
{
    return Product{.id = "p-1",
                   .name = "Basmati Rice",
                   .sku = "RICE-1",
                   .categoryId = "c-1",
                   .categoryName = "Grains",
                   .price = 92.5,
                   .currentStock = 40,
                   .unit = "KG",
                   .lowStockThreshold = 5,
                   .gstRate = 5,
                   .totalSold = 12,
                   .lastSoldDate = QDateTime(QDate(2026, 3, 1), QTime(9, 30), Qt::UTC),
                   .weeklySalesTrend = QList<double>{1, 2.5},
                   .manageInventory = false};
}

CartItem line(const QString &id, double quantity)
{
    return CartItem{.id = id, .product = rice(), .quantity = quantity};
}

// The amounts agree with the line: 1.25 at 92.5 is 115.625, and with 6 of tax 121.625. The time
// held is local while the product's last sale is in UTC, so both kinds must survive storing. The
// medium size is not the one an unknown size falls back to.
HeldOrder heldOrder(const QString &id, int index)
{
    return HeldOrder{.id = id,
                     .orderNumber = QStringLiteral("Order-%1").arg(index),
                     .displayIndex = index,
                     .customerName = "Walk-in Customer",
                     .avatarColorValue = 0xFF6366F1,
                     .items = {line("ci-p-1-1", 1.25)},
                     .subtotal = 115.625,
                     .gst = 6,
                     .total = 121.625,
                     .heldAt = QDateTime(QDate(2026, 3, 2), QTime(18, 5)),
                     .sizeTag = HeldOrderSize::medium};
}

QString storePath(const QTemporaryDir &dir)
{
    return QDir(dir.path()).filePath("preferences.json");
}

// The source gets a function that opens the store, and init() runs it. Until that is done the
// source has nothing to read, so this waits for it before handing the source out.
std::unique_ptr<PosLocalDataSource> openedSource(const QString &path)
{
    auto source = std::make_unique<PosLocalDataSource>(
        [path]() -> QCoro::Task<std::shared_ptr<PreferencesStore>> {
            co_return PreferencesStore::open(path);
        });
    QCoro::waitFor(source->init());
    return source;
}

TEST(PosLocalDataSource, CartAndHeldOrdersComeBackAfterARestart)
{
    QTemporaryDir dir;
    // Two lines of the same product under different ids must stay two lines.
    const QList<CartItem> cart{line("ci-p-1-1", 1.25), line("ci-p-1-2", 3)};
    const QList<HeldOrder> held{heldOrder("hold-1700000000002", 3),
                                heldOrder("hold-1700000000001", 2)};
    {
        // Both lists are read first, since a save of a list not yet read is refused; the sequence
        // number needs no such read. The inner block destroys this source before the next one
        // opens the same file, as a restart would.
        auto source = openedSource(storePath(dir));
        source->loadActiveCart(shopA);
        source->loadHeldOrders(shopA);
        EXPECT_TRUE(QCoro::waitFor(source->saveActiveCart(shopA, cart)));
        EXPECT_TRUE(QCoro::waitFor(source->saveHeldOrders(shopA, held)));
        EXPECT_TRUE(QCoro::waitFor(source->saveHeldOrderSequence(shopA, 3)));
    }
    auto restarted = openedSource(storePath(dir));
    EXPECT_EQ(restarted->loadActiveCart(shopA), cart);
    EXPECT_EQ(restarted->loadHeldOrders(shopA), held);
    EXPECT_EQ(restarted->loadHeldOrderSequence(shopA), 3);
}

TEST(PosLocalDataSource, AnotherUserOrShopNeverSeesTheSaleData)
{
    QTemporaryDir dir;
    auto source = openedSource(storePath(dir));
    source->loadActiveCart(shopA);
    source->loadHeldOrders(shopA);
    ASSERT_TRUE(QCoro::waitFor(source->saveActiveCart(shopA, {line("ci-p-1-1", 2)})));
    ASSERT_TRUE(QCoro::waitFor(source->saveHeldOrders(shopA, {heldOrder("hold-5", 2)})));
    ASSERT_TRUE(QCoro::waitFor(source->saveHeldOrderSequence(shopA, 2)));

    // Another shop of the same user, another user of the same shop, and an empty user id. Each
    // reads as if nothing was ever saved, so the sequence is back at 1 and not the stored 2.
    for (const SaleScope &other :
         {SaleScope{.userId = "u-7", .shopId = "13"}, SaleScope{.userId = "u-8", .shopId = "12"},
          SaleScope{.userId = "", .shopId = "12"}}) {
        EXPECT_TRUE(source->loadActiveCart(other).isEmpty()) << other.userId.toStdString();
        EXPECT_TRUE(source->loadHeldOrders(other).isEmpty());
        EXPECT_EQ(source->loadHeldOrderSequence(other), 1);
    }
}

TEST(PosLocalDataSource, WritesOfAListNotReadFirstAreRefused)
{
    QTemporaryDir dir;
    {
        auto source = openedSource(storePath(dir));
        source->loadActiveCart(shopA);
        ASSERT_TRUE(QCoro::waitFor(source->saveActiveCart(shopA, {line("ci-p-1-1", 2)})));
    }
    // Before start-up opened the store, and after it without a read, an empty cart must not
    // replace the saved one.
    PosLocalDataSource early(
        [path = storePath(dir)]() -> QCoro::Task<std::shared_ptr<PreferencesStore>> {
            co_return PreferencesStore::open(path);
        });
    // Reading before init() gives an empty cart and does not count as having read it: the save
    // after init() is refused too.
    EXPECT_TRUE(early.loadActiveCart(shopA).isEmpty());
    EXPECT_FALSE(QCoro::waitFor(early.saveActiveCart(shopA, {})));
    QCoro::waitFor(early.init());
    EXPECT_FALSE(QCoro::waitFor(early.saveActiveCart(shopA, {})));
    EXPECT_FALSE(QCoro::waitFor(early.saveHeldOrders(shopA, {})));
    // The saved line is still there, so none of the refused writes touched it. This read also
    // unlocks the list, and emptying the cart is then accepted.
    EXPECT_EQ(early.loadActiveCart(shopA).size(), 1);
    EXPECT_TRUE(QCoro::waitFor(early.saveActiveCart(shopA, {})));
}

TEST(PosLocalDataSource, AnUnreadableEntryIsSkippedAndTheRestKept)
{
    QTemporaryDir dir;
    // Stays a valid JSON object with all its members; only the time cannot be read.
    QJsonObject noDate =
        SaleRecordCodec::encodeHeldOrder(heldOrder("hold-3", 3)).toJsonValue().toObject();
    noDate["heldAt"] = "yesterday";
    {
        auto store = PreferencesStore::open(storePath(dir));
        // Written straight to the store, past the source, which would only write entries that read
        // back.
        const QString key = "pos_held_orders_v1/u-7/12";
        // Two good entries around three bad ones: broken JSON, the order with the unreadable time,
        // and an array where an object belongs. The bad ones must neither end the reading nor
        // change the order of the good ones.
        QCoro::waitFor(store->setStringList(
            key,
            {QString::fromUtf8(SaleRecordCodec::encodeHeldOrder(heldOrder("hold-5", 5)).toJson()),
             "{not json", QString::fromUtf8(QJsonDocument(noDate).toJson()), "[1,2]",
             QString::fromUtf8(
                 SaleRecordCodec::encodeHeldOrder(heldOrder("hold-2", 2)).toJson())}));
    }
    auto source = openedSource(storePath(dir));
    const QList<HeldOrder> held = source->loadHeldOrders(shopA);
    ASSERT_EQ(held.size(), 2);
    EXPECT_EQ(held[0].id, "hold-5");
    EXPECT_EQ(held[1].id, "hold-2");
}

// A mark of a sale that may be booked stays a mark when it does not read: the sale stays locked.
TEST(PosLocalDataSource, AMarkThatDoesNotReadIsStillAMark)
{
    const PosCheckoutRequest sent{.items = {line("ci-p-1-1", 2)},
                                  .billTotal = 194.25,
                                  .idempotencyKey = "k-1"};
    const QString text = QString::fromUtf8(SaleRecordCodec::encodeOrderRequest(sent).toJson());
    QJsonObject beyondBounds = SaleRecordCodec::encodeOrderRequest(sent).toJsonValue().toObject();
    // 1e308 is still a finite number and valid JSON, so this entry parses; it is the size of the
    // bill that makes it unreadable as an order.
    beyondBounds["billTotal"] = 1e308;
    const struct
    {
        const char *input;
        QJsonValue stored;
    } cases[] = {
        {"cut off", text.left(text.size() / 2)},
        {"a number", 5},
        {"NaN", "NaN"},
        {"1e999", "1e999"},
        {"a bill of 1e308", QString::fromUtf8(QJsonDocument(beyondBounds).toJson())},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.input);
        QTemporaryDir dir;
        putRawSetting(storePath(dir), "pos_unanswered_order_v1/u-7/12", testCase.stored);
        const std::optional<UnansweredOrder> mark =
            openedSource(storePath(dir))->loadUnansweredOrder(shopA);
        // The mark is there but its request is not. Returning no mark at all would look the same
        // as a sale that was never in doubt, and the sale would be unlocked.
        ASSERT_TRUE(mark.has_value());
        EXPECT_FALSE(mark->sent.has_value());
    }

    QTemporaryDir dir;
    auto source = openedSource(storePath(dir));
    // With nothing stored there is no mark, so the cases above are told apart from a clean store.
    // A readable mark comes back with the whole request.
    EXPECT_FALSE(source->loadUnansweredOrder(shopA));
    ASSERT_TRUE(QCoro::waitFor(source->saveUnansweredOrder(shopA, sent)));
    EXPECT_EQ(openedSource(storePath(dir))->loadUnansweredOrder(shopA),
              UnansweredOrder{.sent = sent});
}

// One kept receipt that does not read (no text, an invoice number of a megabyte) hides only
// itself.
TEST(PosLocalDataSource, KeptReceiptsSkipOnlyTheEntryThatDoesNotRead)
{
    // The key tells the receipts apart in the checks below, and the invoice number is what varies
    // in length.
    const auto receipt = [](const QString &key, const QString &invoiceNumber) {
        return BookedSale{
            .sent = PosCheckoutRequest{.items = {line("ci-p-1-1", 1)}, .idempotencyKey = key},
            .result = PosCheckoutResult{.invoiceNumber = invoiceNumber, .grandTotal = 97.13},
            .cashierName = "Asha"};
    };
    const auto textOf = [](const BookedSale &sale) {
        return QString::fromUtf8(SaleRecordCodec::encodeBookedSale(sale).toJson());
    };
    QTemporaryDir dir;
    // Of the five entries, 42 is no text and k-2 has an invoice number of 1,000,000 digits; both
    // are skipped. k-3 with 200 digits is long but kept, so k-1, k-3 and k-4 remain in that order.
    putRawSetting(storePath(dir), "pos_unprinted_receipts_v1/u-7/12",
                  QJsonArray{textOf(receipt("k-1", "INV-12-000001")), 42,
                             textOf(receipt("k-2", QString(1'000'000, u'7'))),
                             textOf(receipt("k-3", QString(200, u'8'))),
                             textOf(receipt("k-4", "INV-12-000004"))});
    const QList<BookedSale> kept = openedSource(storePath(dir))->loadUnprintedReceipts(shopA);
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(kept[0].sent.idempotencyKey, "k-1");
    EXPECT_EQ(kept[1].result.invoiceNumber.size(), 200);
    EXPECT_EQ(kept[2].sent.idempotencyKey, "k-4");
}

TEST(SaleRecordCodec, WritesTheStoredFormInItsMemberOrder)
{
    // Checked as text because a QJsonObject sorts its keys, so parsing the result would hide the
    // member order.
    const QByteArray json = SaleRecordCodec::encodeCartItem(line("ci-p-1-9", 0.5)).toJson();
    EXPECT_TRUE(json.startsWith(R"({"id":"ci-p-1-9","quantity":0.5,"product":{"id":"p-1","name":)"))
        << json.constData();
    // Dates are written in UTC with milliseconds, and a missing one as an explicit null instead of
    // being left out.
    EXPECT_TRUE(
        json.contains(R"("lastSoldDate":"2026-03-01T09:30:00.000Z","lastPurchasedDate":null)"))
        << json.constData();
    EXPECT_TRUE(json.endsWith(R"("gstRate":5,"manageInventory":false}})")) << json.constData();
}

TEST(SaleRecordCodec, ReadsOlderAndLooserStoredProducts)
{
    QJsonObject stored = SaleRecordCodec::encodeCartItem(line("ci-1", 1)).toJsonValue().toObject();
    // This is a copy of the nested object, so the changes count only once it is put back under
    // "product".
    QJsonObject product = stored["product"].toObject();
    product.remove("manageInventory");
    product.remove("totalSold");
    product["lastSoldDate"] = "not a date";
    stored["product"] = product;
    const CartItem read = SaleRecordCodec::decodeCartItem(stored);
    // Missing fields take their defaults, true and 0, in place of the rice's false and 12. A date
    // that cannot be read becomes a missing date and does not cost the whole line.
    EXPECT_TRUE(read.product.manageInventory);
    EXPECT_EQ(read.product.totalSold, 0);
    EXPECT_EQ(read.product.lastSoldDate, std::nullopt);

    QJsonObject order =
        SaleRecordCodec::encodeHeldOrder(heldOrder("hold-9", 9)).toJsonValue().toObject();
    // An unknown size falls back to small, although the order was medium. A missing customer name
    // has no such fallback: decoding throws.
    order["sizeTag"] = "huge";
    EXPECT_EQ(SaleRecordCodec::decodeHeldOrder(order).sizeTag, HeldOrderSize::small);
    order.remove("customerName");
    EXPECT_THROW(SaleRecordCodec::decodeHeldOrder(order), SaleRecordCodec::SaleRecordError);
}

// The child's part of the kill test below: writes carts of growing size until it is killed.
// Every stored cart has as many lines as each line's quantity says.
TEST(PosLocalDataSourceChild, WritesCartsUntilKilled)
{
    // Set only by the parent test for its child process. In an ordinary run it is empty and the
    // test skips, as the loop below has no end of its own.
    const QString path = qEnvironmentVariable("QUILLO_SALE_STORE_WRITER");
    if (path.isEmpty())
        GTEST_SKIP() << "runs only as the writer of the kill test";
    auto source = openedSource(path);
    source->loadActiveCart(shopA);
    // Sizes go from 1 to 400 and then start again at 1, as 400 % 400 + 1 is 1. Carts both grow and
    // shrink, so a new cart is written over longer and shorter ones.
    for (int size = 1;; size = size % 400 + 1) {
        QList<CartItem> cart;
        for (int i = 0; i < size; ++i)
            cart.append(line(QStringLiteral("ci-%1").arg(i), size));
        QCoro::waitFor(source->saveActiveCart(shopA, cart));
    }
}

TEST(PosLocalDataSource, AKillDuringAWriteLeavesTheOldOrTheNewCart)
{
    QTemporaryDir dir;
    const QString path = storePath(dir);
    // The rounds share one file, so each later writer starts from whatever the last kill left. The
    // pauses before the kill are 50, 87 and 124 ms.
    for (int round = 0; round < 3; ++round) {
        QProcess writer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QUILLO_SALE_STORE_WRITER", path);
        writer.setProcessEnvironment(env);
        // Runs this same test program again, limited by the filter to the writer test.
        writer.start(QCoreApplication::applicationFilePath(),
                     {"--gtest_filter=PosLocalDataSourceChild.WritesCartsUntilKilled"});
        ASSERT_TRUE(writer.waitForStarted(TestWait::budgetMs()));
        // In the first round this waits for the first write, so there is a cart to find after the
        // kill. In later rounds the file is already there.
        ASSERT_TRUE(TestWait::until([&] { return QFileInfo::exists(path); }));
        // Killed at a different point of its writing each round.
        TestWait::letTimePass(50 + 37 * round);
        // The child gets no chance to finish or tidy up its write. Waiting for it to end makes
        // sure nothing is still writing when the file is read.
        writer.kill();
        writer.waitForFinished(TestWait::budgetMs());

        auto source = openedSource(path);
        const QList<CartItem> cart = source->loadActiveCart(shopA);
        ASSERT_FALSE(cart.isEmpty()) << "round " << round;
        // A cart of n lines has n as the quantity of every line. A cart cut short or mixed from
        // two writes would break that: 30 lines with quantity 31 would fail.
        for (const CartItem &item : cart)
            EXPECT_EQ(item.quantity, cart.size()) << "round " << round;
    }
}

} // namespace
