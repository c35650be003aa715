// Figures of the sale screen from the service and from the device's stored files that lie
// beyond what their types hold: each is held at the type's nearest end, never wrapped. The
// sanitized build runs these too (QUILLO_SANITIZE=1), where a wrapped conversion aborts.
#include "core/network/api_service.h"
#include "core/network/network_test_support.h"
#include "core/utils/pos_format_utils.h"
#include "features/pos/data/datasources/delivery_orders_remote_data_source.h"
#include "features/pos/data/local/held_order_book.h"
#include "features/pos/data/local/pos_local_data_source.h"
#include "features/pos/data/models/delivery_order_answers.h"
#include "features/pos/data/models/delivery_order_model.h"
#include "platform/testing/settled_task.h"

#include <QDir>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr int largestInt = std::numeric_limits<int>::max();
constexpr qint64 largest64 = std::numeric_limits<qint64>::max();
constexpr double twoTo31 = 2147483648.0;

CartItem loose(const QString &id, double quantity)
{
    return CartItem{.id = id,
                    .product = Product{.id = id, .name = id, .price = 1, .unit = "KG"},
                    .quantity = quantity};
}

struct OutOfRangeSaleStoreTest : ::testing::Test
{
    QTemporaryDir dir;
    SaleScope scope{.userId = "1", .shopId = "1"};

    std::shared_ptr<PosLocalDataSource> openStore()
    {
        const QString path = QDir(dir.path()).filePath("sale.json");
        auto store = std::make_shared<PosLocalDataSource>(
            [path]() -> QCoro::Task<std::shared_ptr<PreferencesStore>> {
                co_return PreferencesStore::open(path);
            });
        QCoro::waitFor(store->init());
        return store;
    }
    HeldOrderBook openBook()
    {
        return HeldOrderBook(openStore(), [this] { return scope; });
    }
};

} // namespace

TEST_F(OutOfRangeSaleStoreTest, HeldOrderNumbersStopAtTheLargestInt)
{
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
        ASSERT_TRUE(settled(book.hold(scope, {loose("a", 1)})).isRight());
        const HeldOrder last = settled(book.hold(scope, {loose("b", 1)})).rightValue();
        EXPECT_EQ(last.displayIndex, largestInt);
        EXPECT_EQ(last.orderNumber, QStringLiteral("Order-2147483647"));
        EXPECT_EQ(openStore()->loadHeldOrderSequence(scope), largestInt);
    }
}

TEST_F(OutOfRangeSaleStoreTest, StoredQuantitiesOfTwoTo31AndMoreCountAsTheLargestInt)
{
    const struct
    {
        const char *input;
        QList<CartItem> lines;
    } cases[] = {
        {"one line of 2^31", {loose("a", twoTo31)}},
        {"one line of 1e19", {loose("a", 1e19)}},
        {"two lines whose sum passes the largest int", {loose("a", twoTo31 - 1), loose("b", 5)}},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.input);
        const auto store = openStore();
        store->loadActiveCart(scope);
        ASSERT_TRUE(QCoro::waitFor(store->saveActiveCart(scope, testCase.lines)));
        EXPECT_EQ(wholeUnitCount(openStore()->loadActiveCart(scope)), largestInt);

        HeldOrderBook book = openBook();
        const HeldOrder held = settled(book.hold(scope, testCase.lines)).rightValue();
        EXPECT_EQ(held.sizeTag, HeldOrderSize::large);
        const QList<HeldOrder> stored = settled(openBook().orders());
        ASSERT_FALSE(stored.isEmpty());
        EXPECT_EQ(wholeUnitCount(stored.first().items), largestInt);
    }
}

TEST_F(OutOfRangeSaleStoreTest, StoredHeldOrdersSumTheirUnitsUpToTheLargestInt)
{
    const auto held = [](const QString &id, QList<CartItem> lines) {
        return HeldOrder{.id = id,
                         .orderNumber = id,
                         .customerName = QStringLiteral("Walk-in Customer"),
                         .items = std::move(lines),
                         .heldAt = QDateTime(QDate(2026, 3, 2), QTime(18, 5))};
    };
    const struct
    {
        const char *input;
        QList<HeldOrder> orders;
        int itemCount;
    } cases[] = {
        {"a held order of 3e9 units and one of 2",
         {held("hold-1", {loose("a", 3e9)}), held("hold-2", {loose("b", 2)})},
         largestInt},
        {"two held orders of the largest int each",
         {held("hold-1", {loose("a", largestInt)}), held("hold-2", {loose("b", largestInt)})},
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
        EXPECT_EQ(summary.orderCount, 2);
        EXPECT_EQ(summary.itemCount, testCase.itemCount);
    }
}

TEST(OutOfRangeSaleFigures, ServiceQuantitiesAndQuantityTexts)
{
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
