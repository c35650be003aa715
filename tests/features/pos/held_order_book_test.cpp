// Held orders: numbering, sizes and GST of a held cart, resuming and deleting, the legacy entry,
// and orders kept apart per user and shop.
#include "core/localization/app_localizations.h"
#include "core/network/failures.h"
#include "features/pos/data/local/held_order_book.h"
#include "features/pos/data/local/pos_local_data_source.h"
#include "platform/testing/settled_task.h"
#include "platform/testing/test_wait.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The message of the failure a task answers; none when it succeeds.
template <typename T>
QCoro::Task<std::optional<QString>> failureOf(QCoro::Task<Either<Failure, T>> task)
{
    // Moved because a QCoro task cannot be copied.
    const Either<Failure, T> answer = co_await std::move(task);
    if (answer.isLeft())
        co_return answer.leftValue().message;
    co_return std::nullopt;
}

// The price also serves as product id, name and line id, so lines of different prices are
// different products: 99 gives "ci-99" and "Item 99".
CartItem lineOf(double price, double quantity, double gstRate, const QString &unit = "PIECE")
{
    return CartItem{.id = QStringLiteral("ci-%1").arg(price),
                    .product = Product{.id = QString::number(price),
                                       .name = QStringLiteral("Item %1").arg(price),
                                       .price = price,
                                       .unit = unit,
                                       .gstRate = gstRate},
                    .quantity = quantity};
}

// The stores opened by one test share one file in the temporary directory, so opening a second
// book stands for a restart of the program. Books read `scope` through the fixture and must not
// outlive it.
struct HeldOrderBookTest : ::testing::Test
{
    QTemporaryDir dir;
    SaleScope scope{.userId = "1", .shopId = "1"};

    std::shared_ptr<PosLocalDataSource> openStore()
    {
        const QString path = QDir(dir.path()).filePath("sale.json");
        // The path is copied into the callback, which may run after openStore() has returned and
        // its local variable is gone.
        return std::make_shared<PosLocalDataSource>(
            [path]() -> QCoro::Task<std::shared_ptr<PreferencesStore>> {
                co_return PreferencesStore::open(path);
            });
    }
    std::shared_ptr<HeldOrderBook> openBook()
    {
        // Read at each call, so assigning `scope` in a test switches an open book to another user
        // or shop.
        return std::make_shared<HeldOrderBook>(openStore(), [this] { return scope; });
    }
};

} // namespace

TEST(HeldOrderBuild, SizeTagAndGstFollowTheLines)
{
    // A fixed time makes the id predictable, since it is built from these milliseconds.
    const QDateTime now(QDate(2026, 3, 2), QTime(18, 5));
    const struct
    {
        const char *name;
        QList<CartItem> items;
        double subtotal;
        double gst;
        HeldOrderSize size;
    } cases[] = {
        {"two pieces under 3000", {lineOf(1000, 2, 18)}, 2000, 360, HeldOrderSize::medium},
        {"two pieces from 3000", {lineOf(1500, 2, 18)}, 3000, 540, HeldOrderSize::large},
        {"2.5 kg counts 3 units", {lineOf(40, 2.5, 0, "KG")}, 100, 0, HeldOrderSize::large},
        {"GST to the paisa, as the cart shows it",
         {lineOf(99, 1, 5)},
         99,
         4.95,
         HeldOrderSize::small},
        {"GST of the lines rounded once",
         {lineOf(45.5, 2, 5), lineOf(120, 1, 18)},
         211,
         26.15,
         HeldOrderSize::large},
        {"GST of 26.50 stays 26.50", {lineOf(265, 1, 10)}, 265, 26.5, HeldOrderSize::small},
        {"a weighed line's GST", {lineOf(138, 0.125, 5, "KG")}, 17.25, 0.86, HeldOrderSize::small},
    };
    for (const auto &c : cases) {
        const HeldOrder order = HeldOrderBook::build(c.items, 7, now);
        EXPECT_DOUBLE_EQ(order.subtotal, c.subtotal) << c.name;
        EXPECT_DOUBLE_EQ(order.gst, c.gst) << c.name;
        // The subtotal is before tax, so GST comes on top: 2000 + 360 = 2360.
        EXPECT_DOUBLE_EQ(order.total, c.subtotal + c.gst) << c.name;
        EXPECT_EQ(order.sizeTag, c.size) << c.name;
    }
    const HeldOrder order = HeldOrderBook::build({lineOf(99, 1, 5)}, 7, now);
    // Two orders built in the same millisecond would share this id, which is why the next test
    // waits between its holds.
    EXPECT_EQ(order.id, QStringLiteral("hold-%1").arg(now.toMSecsSinceEpoch()));
    EXPECT_EQ(order.orderNumber, QStringLiteral("Order-7"));
    EXPECT_EQ(order.displayIndex, 7);
    EXPECT_EQ(order.customerName, QStringLiteral("Walk-in Customer"));
    EXPECT_EQ(order.avatarColorValue, 0xFF6366F1u);
}

TEST_F(HeldOrderBookTest, HoldReadAndDeleteKeepTheStoreInStep)
{
    const auto book = openBook();
    // An empty cart is refused, and the refusal uses up no number: the next hold is still Order-2,
    // the first number of a new scope.
    EXPECT_EQ(QCoro::waitFor(failureOf(book->hold(scope, {}))),
              AppLocalizations::tr(QStringLiteral("pos_hold_empty")));
    const HeldOrder first = settled(book->hold(scope, {lineOf(99, 1, 5)})).rightValue();
    EXPECT_EQ(first.orderNumber, QStringLiteral("Order-2"));
    // The next id is another millisecond.
    const qint64 heldAt = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(TestWait::until([&] { return QDateTime::currentMSecsSinceEpoch() > heldAt; }));
    const HeldOrder second = settled(book->hold(scope, {lineOf(40, 2, 0)})).rightValue();
    EXPECT_EQ(second.orderNumber, QStringLiteral("Order-3"));
    // Compares whole orders and not just ids, with the newest in front.
    EXPECT_EQ(settled(book->orders()), (QList<HeldOrder>{second, first}));

    // A restart reads them back, newest first, with the sequence.
    const auto reopened = openBook();
    EXPECT_EQ(settled(reopened->orders()), (QList<HeldOrder>{second, first}));
    // Reading an order's lines leaves it held; it goes only when removed.
    EXPECT_EQ(settled(reopened->lines(scope, first.id)).rightValue(), first.items);
    EXPECT_EQ(settled(reopened->orders()).size(), 2);
    EXPECT_TRUE(settled(reopened->remove(scope, first.id)).isRight());
    // Once removed, the order can no longer be read, and the failure carries the translated text.
    EXPECT_EQ(QCoro::waitFor(failureOf(reopened->lines(scope, first.id))),
              AppLocalizations::tr(QStringLiteral("pos_held_order_not_found")));
    // Removing an unknown id counts as success, so repeating a delete does no harm.
    EXPECT_TRUE(settled(reopened->remove(scope, QStringLiteral("no-such-order"))).isRight());
    // The sequence goes on from the stored number: Order-2 has been removed, yet its number is not
    // given out again.
    EXPECT_EQ(settled(reopened->hold(scope, {lineOf(1, 1, 0)})).rightValue().orderNumber,
              QStringLiteral("Order-4"));
    EXPECT_TRUE(settled(reopened->remove(scope, second.id)).isRight());
    // Just Order-4 is left. A third book reads it from the file, which shows that the deletes were
    // stored and not merely applied in memory.
    EXPECT_EQ(settled(openBook()->orders()).size(), 1);
}

TEST_F(HeldOrderBookTest, TheLegacyEntryIsDroppedAndTheListRewritten)
{
    const auto store = openStore();
    QCoro::waitFor(store->init());
    store->loadHeldOrders(scope);
    HeldOrder legacy = HeldOrderBook::build({lineOf(10, 1, 0)}, 1, QDateTime::currentDateTime());
    // The id alone marks the legacy entry. build() would give one made from the clock, so it is
    // replaced here.
    legacy.id = QStringLiteral("hold-1");
    HeldOrder kept = HeldOrderBook::build({lineOf(20, 1, 0)}, 5, QDateTime::currentDateTime());
    ASSERT_TRUE(settled(store->saveHeldOrders(scope, {legacy, kept})));

    // A new book over the same file does the clean-up as part of its start.
    QCoro::waitFor(openBook()->initFromStorage());
    const auto reread = openStore();
    QCoro::waitFor(reread->init());
    // Read through the store and not a book, because a book could drop the entry while reading.
    // This way the list in the file itself is shown to be rewritten.
    EXPECT_EQ(reread->loadHeldOrders(scope), QList<HeldOrder>{kept});
}

TEST_F(HeldOrderBookTest, EachUserAndShopSeesOnlyItsOwnOrders)
{
    const auto book = openBook();
    const HeldOrder shopOne = settled(book->hold(scope, {lineOf(99, 1, 5)})).rightValue();
    scope.shopId = "2";
    EXPECT_TRUE(settled(book->orders()).isEmpty());
    // The numbering is kept per scope as well: shop 2 begins at Order-2 although shop 1 has
    // already used that number.
    EXPECT_EQ(settled(book->hold(scope, {lineOf(5, 1, 0)})).rightValue().orderNumber,
              QStringLiteral("Order-2"));
    // The same shop under another user, so the shop id alone must not be enough to see an order.
    scope = {.userId = "3", .shopId = "1"};
    EXPECT_TRUE(settled(book->orders()).isEmpty());
    scope = {.userId = "1", .shopId = "1"};
    // Back in the first scope its order is still there, untouched by the hold made in shop 2.
    EXPECT_EQ(settled(book->orders()), QList<HeldOrder>{shopOne});

    // Without a signed-in user nothing can be held, and nothing is lost.
    scope = {};
    // The cart has a line, so the refusal comes from the missing user and shop, and its message
    // differs from the one for an empty cart.
    EXPECT_EQ(QCoro::waitFor(failureOf(book->hold(scope, {lineOf(5, 1, 0)}))),
              AppLocalizations::tr(QStringLiteral("pos_hold_not_saved")));
    EXPECT_TRUE(settled(book->orders()).isEmpty());
}
