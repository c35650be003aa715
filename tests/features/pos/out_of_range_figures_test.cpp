// Figures of the sale screen from the service and from the device's stored files that lie
// beyond what their types hold: each is held at the type's nearest end, never wrapped; and
// stored figures beyond the service's bounds, which are neither stored nor read. The
// sanitized build runs these too (QUILLO_SANITIZE=1), where a wrapped conversion aborts.
#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "core/utils/pos_format_utils.h"
#include "features/pos/data/datasources/delivery_orders_remote_data_source.h"
#include "features/pos/data/local/held_order_book.h"
#include "features/pos/data/local/pos_local_data_source.h"
#include "features/pos/data/models/delivery_order_answers.h"
#include "features/pos/data/models/delivery_order_model.h"
#include "features/pos/data/models/sale_record_codec.h"
#include "features/products/domain/entities/catalogue_numbers.h"
#include "platform/testing/settled_task.h"
#include "raw_settings.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr int largestInt = std::numeric_limits<int>::max();
constexpr qint64 largest64 = std::numeric_limits<qint64>::max();
constexpr double twoTo31 = 2147483648.0;
// Three lines of this quantity make 3e9 units, past the largest int of 2147483647, although each
// line is within bounds by itself. Two lines would make 2e9 and still fit, so the tests below need
// all three.
constexpr double maxQuantity = CatalogueNumbers::maxStock;

// A price of 1 and no GST rate keep the bill small, so the quantity is the only figure that can be
// out of range.
CartItem loose(const QString &id, double quantity)
{
    return CartItem{.id = id,
                    .product = Product{.id = id, .name = id, .price = 1, .unit = "KG"},
                    .quantity = quantity};
}

// Works on one settings file in a directory of its own for each test. Every openStore() builds a
// new data source on that file, so a test that writes through one and reads through another checks
// what was stored, not what the first still had in memory.
struct OutOfRangeSaleStoreTest : ::testing::Test
{
    QTemporaryDir dir;
    SaleScope scope{.userId = "1", .shopId = "1"};

    QString storePath() const { return QDir(dir.path()).filePath("sale.json"); }
    std::shared_ptr<PosLocalDataSource> openStore()
    {
        // The path is captured by value, as the opener is kept by the data source and may run
        // after this local is gone.
        const QString path = storePath();
        auto store = std::make_shared<PosLocalDataSource>(
            [path]() -> QCoro::Task<std::shared_ptr<PreferencesStore>> {
                co_return PreferencesStore::open(path);
            });
        // Blocks until loading is done, so callers get a store they can read at once.
        QCoro::waitFor(store->init());
        return store;
    }
    HeldOrderBook openBook()
    {
        // The book asks for the scope through the fixture at the time it needs it. A test can
        // switch shops by changing the member, and a book must not outlive the fixture.
        return HeldOrderBook(openStore(), [this] { return scope; });
    }
};

} // namespace

TEST_F(OutOfRangeSaleStoreTest, HeldOrderNumbersStopAtTheLargestInt)
{
    // The stored number is the last one given out. From 2147483646 the first hold reaches the end
    // and the second has to stay there; from 2147483647 both stay. Adding 1 at the end would
    // overflow a signed int, which is undefined behaviour in C++.
    const struct
    {
        const char *input;
        int storedSequence;
    } cases[] = {
        {"a stored number of 2147483647", largestInt},
        {"a stored number one below", largestInt - 1},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.input);
        ASSERT_TRUE(
            QCoro::waitFor(openStore()->saveHeldOrderSequence(scope, testCase.storedSequence)));
        HeldOrderBook book = openBook();
        // The first hold only moves the number along; the second is the one examined, since in
        // both cases it starts from the largest int.
        ASSERT_TRUE(settled(book.hold(scope, {loose("a", 1)})).isRight());
        const HeldOrder last = settled(book.hold(scope, {loose("b", 1)})).rightValue();
        EXPECT_EQ(last.displayIndex, largestInt);
        EXPECT_EQ(last.orderNumber, QStringLiteral("Order-2147483647"));
        EXPECT_EQ(openStore()->loadHeldOrderSequence(scope), largestInt);
    }
}

TEST_F(OutOfRangeSaleStoreTest, StoredQuantitiesSummingPastTheLargestIntCountAsTheLargestInt)
{
    // The sum of 3e9 wrapped to 32 bits would be -1294967296, a negative number of units in the
    // cart.
    const QList<CartItem> lines = {loose("a", maxQuantity), loose("b", maxQuantity),
                                   loose("c", maxQuantity)};
    const auto store = openStore();
    store->loadActiveCart(scope);
    ASSERT_TRUE(QCoro::waitFor(store->saveActiveCart(scope, lines)));
    EXPECT_EQ(wholeUnitCount(openStore()->loadActiveCart(scope)), largestInt);

    HeldOrderBook book = openBook();
    const HeldOrder held = settled(book.hold(scope, lines)).rightValue();
    // The size goes by the unit count, so a count that had turned negative could not come out as
    // large.
    EXPECT_EQ(held.sizeTag, HeldOrderSize::large);
    const QList<HeldOrder> stored = settled(openBook().orders());
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(wholeUnitCount(stored.first().items), largestInt);
}

TEST_F(OutOfRangeSaleStoreTest, StoredHeldOrdersSumTheirUnitsUpToTheLargestInt)
{
    // Builds held orders directly, without a book, so that a case can choose the whole stored
    // list. The fixed time keeps the orders the same on every run.
    const auto held = [](const QString &id, QList<CartItem> lines) {
        return HeldOrder{.id = id,
                         .orderNumber = id,
                         .customerName = QStringLiteral("Walk-in Customer"),
                         .items = std::move(lines),
                         .heldAt = QDateTime(QDate(2026, 3, 2), QTime(18, 5))};
    };
    const QList<CartItem> mostUnits = {loose("a", maxQuantity), loose("b", maxQuantity),
                                       loose("c", maxQuantity)};
    // Two sums have to stop at the end: the units within an order, and then the orders together.
    // In the first case the order of 3e9 already counts as 2147483647 and 2 more must not pass it;
    // in the second, two such counts are added. The last case shows that ordinary sums are left
    // alone: 2 + 3 = 5.
    const struct
    {
        const char *input;
        QList<HeldOrder> orders;
        int itemCount;
    } cases[] = {
        {"a held order of 3e9 units and one of 2",
         {held("hold-1", mostUnits), held("hold-2", {loose("b", 2)})},
         largestInt},
        {"two held orders of 3e9 units each",
         {held("hold-1", mostUnits), held("hold-2", mostUnits)},
         largestInt},
        {"held orders of 2 and 3 units",
         {held("hold-1", {loose("a", 2)}), held("hold-2", {loose("b", 3)})},
         5},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.input);
        const auto store = openStore();
        store->loadHeldOrders(scope);
        ASSERT_TRUE(QCoro::waitFor(store->saveHeldOrders(scope, testCase.orders)));
        const HeldOrdersSummary summary = HeldOrdersSummary::of(openStore()->loadHeldOrders(scope));
        // Saving replaces the shop's whole list, so the count stays at 2 although the cases share
        // one scope.
        EXPECT_EQ(summary.orderCount, 2);
        EXPECT_EQ(summary.itemCount, testCase.itemCount);
    }
}

// A price, GST rate or quantity beyond the service's bounds (a quantity must be above 0) is never
// stored, and one found on the device reads as unreadable: its line is skipped and the good lines
// stay.
TEST_F(OutOfRangeSaleStoreTest, FiguresBeyondTheServicesBoundsAreNeitherStoredNorRead)
{
    const CartItem good = loose("good", 2);
    // The quantity stays at 1, within bounds, so a refusal can only come from the price or the GST
    // rate.
    const auto priced = [](double price, double gstRate) {
        CartItem item = loose("bad", 1);
        item.product.price = price;
        item.product.gstRate = gstRate;
        return item;
    };
    // Some figures are huge and others only just outside: half a rupee above one crore, one point
    // above a rate of 100. Negative zero is listed because it compares equal to 0 and has to fail
    // the same test of being above 0.
    const struct
    {
        const char *input;
        CartItem line;
    } cases[] = {
        {"a price of 1e308", priced(1e308, 5)},
        {"a price of -1e308", priced(-1e308, 5)},
        {"a price above one crore", priced(10'000'000.5, 5)},
        {"a GST rate of 1e308", priced(10, 1e308)},
        {"a GST rate of 101", priced(10, 101)},
        {"a quantity of 1e19", loose("bad", 1e19)},
        {"a quantity of 2^31", loose("bad", twoTo31)},
        {"a quantity of 0", loose("bad", 0)},
        {"a quantity of -0", loose("bad", -0.0)},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.input);
        const auto store = openStore();
        store->loadActiveCart(scope);
        ASSERT_TRUE(QCoro::waitFor(store->saveActiveCart(scope, {good})));
        // One bad line refuses the whole save, and the cart stored just before stays as it was.
        // Storing the good line first is what makes that visible.
        EXPECT_FALSE(QCoro::waitFor(store->saveActiveCart(scope, {good, testCase.line})));
        EXPECT_EQ(openStore()->loadActiveCart(scope), QList<CartItem>{good});

        HeldOrderBook book = openBook();
        // The list is compared by size before and after, because a refused hold must leave no
        // entry behind.
        const int heldBefore = static_cast<int>(settled(book.orders()).size());
        EXPECT_TRUE(settled(book.hold(scope, {good, testCase.line})).isLeft());
        EXPECT_EQ(settled(openBook().orders()).size(), heldBefore);

        // Writes the setting directly, since saveActiveCart refuses such a line and could never
        // put it there. The key ends in the scope's user and shop, and each line is a JSON text
        // inside the array, the form the reader expects.
        putRawSetting(
            storePath(), QStringLiteral("pos_active_cart_v1/1/1"),
            QJsonArray{QString::fromUtf8(SaleRecordCodec::encodeCartItem(good).toJson()),
                       QString::fromUtf8(SaleRecordCodec::encodeCartItem(testCase.line).toJson())});
        EXPECT_EQ(openStore()->loadActiveCart(scope), QList<CartItem>{good});
    }

    // Lines within the bounds whose bill passes them: the held order would not read back.
    CartItem dear = loose("dear", maxQuantity);
    // Exactly one crore is allowed as a price, and so is the quantity, but 10,000,000 times 1e9 is
    // a bill of 1e16.
    dear.product.price = 10'000'000;
    HeldOrderBook book = openBook();
    EXPECT_TRUE(settled(book.hold(scope, {dear})).isLeft());
}

// A held-order number that does not read (1e308, a fraction, a text) gives way to the largest
// number on the held list: the next order repeats none of them.
TEST_F(OutOfRangeSaleStoreTest, AnUnreadableHeldOrderNumberContinuesPastTheHeldOrders)
{
    // The text "7" is among them: a stored number has to be a JSON number, although the service's
    // totals may come as text.
    const QList<QJsonValue> unreadable = {1e308, 2.5, QStringLiteral("7")};
    for (qsizetype i = 0; i < unreadable.size(); ++i) {
        // The value is wrapped in an array because a QJsonDocument holds only an array or an
        // object at its top.
        SCOPED_TRACE(QJsonDocument(QJsonArray{unreadable[i]}).toJson().toStdString());
        scope.shopId = QString::number(i + 1); // a shop of its own each
        HeldOrderBook first = openBook();
        // After nine holds the largest number on the list is 10. Going past 9 matters: compared as
        // text, "Order-9" would rank above "Order-10", and the next order would repeat 10.
        for (int held = 0; held < 9; ++held)
            ASSERT_TRUE(settled(first.hold(scope, {loose("a", 1)})).isRight());
        // The number is spoilt only after the holds, each of which would otherwise write a good
        // one over it.
        putRawSetting(storePath(), QStringLiteral("pos_held_order_sequence_v1/1/") + scope.shopId,
                      unreadable[i]);

        // A new book has no numbering in memory, so the 11 can only come from the orders stored
        // for this shop.
        HeldOrderBook restarted = openBook();
        const HeldOrder next = settled(restarted.hold(scope, {loose("b", 1)})).rightValue();
        EXPECT_EQ(next.orderNumber, QStringLiteral("Order-11"));
        // The hold also mends the setting: a readable 11 replaces the value that could not be
        // read.
        EXPECT_EQ(openStore()->loadHeldOrderSequence(scope), 11);
    }
}

TEST(OutOfRangeSaleFigures, ServiceQuantitiesAndQuantityTexts)
{
    // 2147483000 and 1000 each fit an int, but together they make 2147484000, 353 too many, so the
    // sum is held as well as the single quantity. The second of them is text, which counts like a
    // number. Downwards the end is the smallest int.
    const struct
    {
        const char *input;
        const char *lines;
        int itemCount;
    } orders[] = {
        {"a quantity of 2^31", R"([{"quantity": 2147483648}])", largestInt},
        {"a quantity of 1e19", R"([{"quantity": 1e19}])", largestInt},
        {"quantities summing past the largest int",
         R"([{"quantity": 2147483000}, {"quantity": "1000"}])", largestInt},
        {"a quantity of -1e19", R"([{"quantity": -1e19}])", std::numeric_limits<int>::min()},
    };
    for (const auto &order : orders) {
        SCOPED_TRACE(order.input);
        const QJsonObject json{
            {"product", QJsonDocument::fromJson(QByteArray(order.lines)).array()}};
        EXPECT_EQ(DeliveryOrderModel::fromJson(json).itemCount(), order.itemCount);
    }

    // Whole quantities are written through 64 bits, so 1e19 stops at 2^63 - 1 and -1e19 at -2^63.
    // The last is 2^53, up to which a double holds every whole number exactly; it must appear with
    // all its digits and no exponent.
    const struct
    {
        double quantity;
        const char *text;
    } texts[] = {
        {1e19, "9223372036854775807"},
        {-1e19, "-9223372036854775808"},
        {9007199254740992.0, "9007199254740992"},
    };
    for (const auto &text : texts)
        EXPECT_EQ(formatPosQuantity(text.quantity), QString::fromLatin1(text.text)) << text.text;
}

TEST(OutOfRangeSaleFigures, ADeliveryPageTotalOf64BitsCountsItsPagesExactly)
{
    NetworkTestEnvironment env;
    env.signIn(QStringLiteral("1"), QStringLiteral("1"), {QStringLiteral("1")});
    DeliveryOrdersRemoteDataSource source(env.api());
    // There is more when page times limit is below the total: 2 x 20 = 40 is below 41, 3 x 20 = 60
    // is not. The largest total is sent as text because a double cannot hold 2^63 - 1 exactly. The
    // page of 99999999999 does not fit an int, so the product needs 64 bits.
    const struct
    {
        const char *meta;
        qint64 total;
        bool hasMore;
    } pages[] = {
        {R"({"total": "9223372036854775807", "page": 1, "limit": 1})", largest64, true},
        {R"({"total": "9223372036854775807", "page": 99999999999, "limit": 1})", largest64, true},
        {R"({"total": 41, "page": 3, "limit": 20})", 41, false},
        {R"({"total": 41, "page": 2, "limit": 20})", 41, true},
    };
    for (const auto &page : pages) {
        SCOPED_TRACE(page.meta);
        // The injected body is valid JSON that carries the row's meta; the last brace closes the
        // outer object. It is set before each request, and the request is the same for every row,
        // so the differences come from the answer alone.
        env.server().server().injectFault(
            QStringLiteral("/orders"),
            Fault{.malformedBody =
                      QByteArray(R"({"success": true, "data": [], "meta": )") + page.meta + "}"});
        const PaginatedDeliveryOrders answer =
            DeliveryOrderAnswers::page(
                settled(source.getDeliveryOrders(QStringLiteral("DELIVERY"), 1,
                                                 QStringLiteral("ALL"), QString())))
                .rightValue();
        EXPECT_EQ(answer.total, page.total);
        EXPECT_EQ(answer.hasMore, page.hasMore);
    }
}
