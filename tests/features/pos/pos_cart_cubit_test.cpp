// The cart: lines, steps, stock limits, totals, holding, and what reaches the device.
#include "fake_pos_repository.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTask>
#include <gtest/gtest.h>

namespace {

// Stock is untracked unless asked for, so the default stock of 0 sets no limit.
Product product(const QString &id, double price, double gstRate, const QString &unit = "pcs",
                bool manageInventory = false, double stock = 0)
{
    return Product{.id = id,
                   .name = id,
                   .price = price,
                   .currentStock = stock,
                   .unit = unit,
                   .gstRate = gstRate,
                   .manageInventory = manageInventory};
}

// Runs the cart against a fake repository that records what would reach the device. A test may set
// the repository up first, then calls start(), and from there compares the shown state with the
// stored cart.
struct CartFixture : ::testing::Test
{
    std::shared_ptr<FakePosRepository> repository = std::make_shared<FakePosRepository>();
    QStringList toasts;
    std::unique_ptr<PosCartCubit> cart;

    void start()
    {
        cart = std::make_unique<PosCartCubit>(
            repository, [this](const QString &message) { toasts.append(message); });
        // Waits for the stored cart to have been answered, so that lines a test adds afterwards do
        // not mix with the loading.
        ASSERT_TRUE(TestWait::until([&] { return repository->activeCartAnswers == 1; }));
    }
    // Needs a cart with a line in it: first() on an empty QList is undefined.
    const CartItem &onlyLine() const { return cart->state().items.first(); }
    // Waits until the device holds the cart as it is shown, with no write still on its way.
    bool storedAsShown() const
    {
        // Equal lists are not enough: an older write still under way could land afterwards and
        // replace the stored cart.
        return TestWait::until([&] {
            return repository->savesInFlight == 0 &&
                   repository->storedCart() == cart->state().items;
        });
    }
};

TEST_F(CartFixture, AddingAProductAgainRaisesItsLine)
{
    start();
    const Product soap = product("soap", 40, 18);
    cart->addProduct(soap);
    cart->addProduct(soap);
    // The additions sum up on one line, 1 + 1 + 0.25 = 2.25, and the quantity of 0 after them
    // changes nothing.
    cart->addProduct(soap, 0.25);
    cart->addProduct(soap, 0);
    ASSERT_EQ(cart->state().productCount(), 1);
    EXPECT_DOUBLE_EQ(onlyLine().quantity, 2.25);
    EXPECT_TRUE(onlyLine().id.startsWith("ci-soap-"));
    EXPECT_TRUE(storedAsShown());
}

TEST_F(CartFixture, TrackedStockCapsTheLineAndExplainsTheLimit)
{
    start();
    const Product milk = product("milk", 30, 5, "pcs", true, 2);
    // The third addition would pass the stock of 2 and is dropped without a message; only
    // checkStockLimit() tells the seller.
    for (int i = 0; i < 3; ++i)
        cart->addProduct(milk);
    EXPECT_DOUBLE_EQ(onlyLine().quantity, 2);
    EXPECT_TRUE(toasts.isEmpty());
    // The message names what is left to add: 2 in stock less the 2 already in the cart is 0.
    EXPECT_FALSE(cart->checkStockLimit(milk, 3));
    EXPECT_EQ(toasts, QStringList{"Maximum available stock is 0"});
    // The third argument is the quantity of the line being edited, which is counted as free again:
    // 2 - 2 + 2 = 2. So 2 passes and 2.5 does not.
    EXPECT_TRUE(cart->checkStockLimit(milk, 2, 2));
    EXPECT_FALSE(cart->checkStockLimit(milk, 2.5, 2));
    EXPECT_EQ(toasts.last(), "Maximum available stock is 2");
    // Setting a quantity beyond the stock leaves the line as it was.
    cart->updateQuantity(onlyLine().id, 3);
    EXPECT_DOUBLE_EQ(onlyLine().quantity, 2);

    // Its stock is 0 as well, but untracked, so 50 pass.
    const Product loose = product("loose", 10, 0, "pcs", false, 0);
    EXPECT_TRUE(cart->checkStockLimit(loose, 50));
    cart->addProduct(loose, 50);
    EXPECT_DOUBLE_EQ(cart->state().quantityForProduct("loose"), 50);
}

TEST_F(CartFixture, WeighedLinesStepByAQuarter)
{
    start();
    cart->addProduct(product("rice", 90, 5, "kg"));
    cart->incrementQuantity(onlyLine().id);
    EXPECT_DOUBLE_EQ(onlyLine().quantity, 1.25);
    // Stepping down from 0.25 reaches 0, and a line at 0 leaves the cart.
    cart->updateQuantity(onlyLine().id, 0.25);
    cart->decrementQuantity(onlyLine().id);
    EXPECT_TRUE(cart->state().isEmpty());

    // The unit has to be exactly "kg". With a capital and a trailing space the line steps by one
    // whole unit, from 1 to 2.
    cart->addProduct(product("dal", 90, 5, "Kg "));
    cart->incrementQuantity(onlyLine().id);
    EXPECT_DOUBLE_EQ(onlyLine().quantity, 2);
}

TEST_F(CartFixture, RemovingTheLastLineClosesTheSheetAndPanel)
{
    start();
    cart->addProduct(product("a", 10, 0));
    cart->addProduct(product("b", 10, 0));
    cart->toggleSheetExpanded();
    cart->showSidePanelCheckout();
    // With one line left the sheet and the panel stay as they are; only the empty cart closes
    // them.
    cart->removeItem(cart->state().items[0].id);
    EXPECT_TRUE(cart->state().isSheetExpanded);
    EXPECT_EQ(cart->state().sidePanelView, PosSidePanelView::checkout);
    cart->removeProduct("b");
    EXPECT_FALSE(cart->state().isSheetExpanded);
    EXPECT_EQ(cart->state().sidePanelView, PosSidePanelView::cart);

    ASSERT_TRUE(storedAsShown());
    // The number of writes so far. The calls below change no line, so none of them may add a
    // write, and on an empty cart the sheet and the checkout panel do not open either.
    const qsizetype saves = repository->savedCarts.size();
    cart->removeProduct("nothing");
    cart->toggleSheetExpanded();
    cart->showSidePanelCheckout();
    // Lets work already queued run first; a write started late would otherwise escape the count.
    EXPECT_TRUE(TestWait::settleQueued());
    EXPECT_EQ(repository->savesInFlight, 0);
    EXPECT_EQ(repository->savedCarts.size(), saves);
    EXPECT_FALSE(cart->state().isSheetExpanded);
    EXPECT_EQ(cart->state().sidePanelView, PosSidePanelView::cart);
}

TEST(PosCartState, TotalsRoundToPaiseAndCountWholeUnits)
{
    const PosCartState mixed{
        .items = {{.id = "1", .product = product("a", 100, 18), .quantity = 1},
                  {.id = "2", .product = product("b", 100, 5), .quantity = 1}}};
    EXPECT_DOUBLE_EQ(mixed.subtotal(), 200);
    // Each line is taxed at its own rate: 18 + 5 = 23.
    EXPECT_DOUBLE_EQ(mixed.gst(), 23);
    EXPECT_DOUBLE_EQ(mixed.total(), 223);

    // The tax on 99.99 is 17.9982, rounded to 18.00. The total adds the rounded amounts, 99.99 +
    // 18 = 117.99, so it agrees with the figures shown above it.
    const PosCartState thirds{
        .items = {{.id = "1", .product = product("a", 33.33, 18), .quantity = 3}}};
    EXPECT_DOUBLE_EQ(thirds.subtotal(), 99.99);
    EXPECT_DOUBLE_EQ(thirds.gst(), 18);
    EXPECT_DOUBLE_EQ(thirds.total(), 117.99);

    const PosCartState loose{
        .items = {{.id = "1", .product = product("a", 1, 0), .quantity = 0.25},
                  {.id = "2", .product = product("b", 1, 0), .quantity = 1},
                  {.id = "3", .product = product("c", 1, 0), .quantity = 1.5}}};
    // Each line is rounded up before adding: 1 + 1 + 2 = 4. Rounding the sum of 2.75 would give 3.
    EXPECT_EQ(loose.itemCount(), 4);
    EXPECT_EQ(loose.productCount(), 3);
}

// A seller quick off the mark adds a line before the stored cart has loaded: the stored lines
// come first and the new line stays after them, stored too.
TEST_F(CartFixture, TheStoredCartArrivesAndLinesAddedMeanwhileStayAfterIt)
{
    // The empty cart is tried too: an answer without lines must not wipe the line added meanwhile.
    const QList<CartItem> storedCarts[] = {
        {{.id = "ci-x-1", .product = product("x", 5, 0), .quantity = 2}}, {}};
    for (const QList<CartItem> &stored : storedCarts) {
        SCOPED_TRACE(stored.size());
        repository = std::make_shared<FakePosRepository>();
        repository->storedCart() = stored;
        // The delay keeps the stored cart back until addProduct() below has run, which is the
        // order of events under test.
        repository->loadDelayMs = 20;
        repository->counts = {.deliveryCount = 3, .heldCount = 1};
        cart = std::make_unique<PosCartCubit>(repository, [](const QString &) {});
        cart->addProduct(product("y", 7, 0));
        // The held count of 1 comes from the repository and serves as the sign that loading is
        // through; a new state does not have it.
        ASSERT_TRUE(TestWait::until([&] { return cart->state().orderCounts.heldCount == 1; }));

        const QList<CartItem> &items = cart->state().items;
        ASSERT_EQ(items.size(), stored.size() + 1);
        EXPECT_EQ(items.mid(0, stored.size()), stored);
        EXPECT_EQ(items.last().product.id, QStringLiteral("y"));
        EXPECT_TRUE(storedAsShown());
    }
}

TEST_F(CartFixture, HoldingParksTheCartOnceAndKeepsItOnFailure)
{
    start();
    cart->addProduct(product("a", 10, 0));
    // A failed hold must leave the line in the cart, as it has not been parked anywhere else.
    repository->failHold = true;
    QCoro::waitFor(cart->holdOrder());
    EXPECT_TRUE(TestWait::settleQueued());
    EXPECT_EQ(cart->state().productCount(), 1);
    EXPECT_EQ(cart->state().holdStatus, ActionStatus::Failure);
    EXPECT_EQ(cart->state().holdErrorMessage, QStringLiteral("disk full"));

    repository->failHold = false;
    // QCoro tasks start running when called, so the second hold begins while the first may still
    // be under way. The held count of 1 below shows that it parks nothing again.
    auto first = cart->holdOrder();
    auto second = cart->holdOrder();
    QCoro::waitFor(std::move(first));
    QCoro::waitFor(std::move(second));
    EXPECT_TRUE(storedAsShown());
    EXPECT_TRUE(cart->state().isEmpty());
    EXPECT_EQ(cart->state().holdStatus, ActionStatus::Success);
    // A success also clears the message left by the failed attempt.
    EXPECT_TRUE(cart->state().holdErrorMessage.isEmpty());
    EXPECT_EQ(cart->state().orderCounts.heldCount, 1);
    EXPECT_TRUE(repository->storedCart().isEmpty());
}

TEST_F(CartFixture, ASaleClearsOnlyTheSoldLinesAndOnlyAfterSaving)
{
    start();
    cart->addProduct(product("a", 10, 0));
    cart->addProduct(product("b", 10, 0), 2);
    ASSERT_TRUE(storedAsShown());
    // A copy of the lines as they were sold; the additions below do not change it.
    const QList<CartItem> sold = cart->state().items;
    // Slowed only now, so the clearing is still being saved while the lines below are added.
    repository->saveDelayMs = 30;
    auto clearing = cart->clearSoldItems(repository->scope, sold);
    // While the clearing is saved the cart still shows the sale, and the seller adds more.
    EXPECT_EQ(cart->state().productCount(), 2);
    // This raises the line of b from 2 to 3. The clearing subtracts the 2 that were sold and
    // leaves 1, where dropping the whole line would lose the unit just added.
    cart->addProduct(product("b", 10, 0));
    cart->addProduct(product("c", 10, 0));
    QCoro::waitFor(std::move(clearing));
    EXPECT_TRUE(storedAsShown());
    ASSERT_EQ(cart->state().productCount(), 2);
    EXPECT_EQ(cart->state().items[0].product.id, "b");
    EXPECT_DOUBLE_EQ(cart->state().items[0].quantity, 1);
    EXPECT_EQ(cart->state().items[1].product.id, "c");
    EXPECT_EQ(repository->storedCart(), cart->state().items);
}

// A sale's cleared cart that cannot be written is reported once and written later, so a
// restart does not bring the sold lines back.
TEST_F(CartFixture, AClearedCartThatCannotBeWrittenIsReportedAndWrittenLater)
{
    start();
    cart->addProduct(product("a", 10, 0), 2);
    ASSERT_TRUE(storedAsShown());
    const QList<CartItem> sold = cart->state().items;
    // The clearing's own write fails and so does the first retry; the one after that goes through.
    repository->failSaves = 2;
    QCoro::waitFor(cart->clearSoldItems(repository->scope, sold));
    // The screen is cleared even though the write failed, since the sale has been made. Until a
    // retry succeeds the device still has the sold lines.
    EXPECT_TRUE(cart->state().items.isEmpty());
    EXPECT_EQ(repository->storedCart(), sold);
    EXPECT_EQ(toasts.size(), 1);
    // Nothing is called here to bring this about: the cart retries by itself while the test waits.
    EXPECT_TRUE(TestWait::until([&] { return repository->storedCart().isEmpty(); }));
    EXPECT_EQ(toasts.size(), 1) << "a retry that fails again is not reported again";
}

TEST_F(CartFixture, AResumedHeldOrderOpensTheSheetOnTheNextVisit)
{
    start();
    const QList<CartItem> held{{.id = "ci-a-1", .product = product("a", 1, 0), .quantity = 1}};
    repository->heldOrders = {HeldOrder{.id = "hold-2", .items = held}};
    EXPECT_FALSE(cart->consumeExpandSheetOnVisit());
    QCoro::waitFor(cart->resumeHeldOrder("hold-2"));
    EXPECT_EQ(cart->state().items, held);
    // Already stored when the resume finishes, so there is no need to wait for a write. Only then
    // may the order leave the held list.
    EXPECT_EQ(repository->storedCart(), held);
    EXPECT_TRUE(repository->heldOrders.isEmpty());
    // The request to open the sheet is used up by the first visit: this call opens it, and the
    // next one finds nothing to do.
    EXPECT_TRUE(cart->consumeExpandSheetOnVisit());
    EXPECT_TRUE(cart->state().isSheetExpanded);
    EXPECT_FALSE(cart->consumeExpandSheetOnVisit());
}

// A resumed order whose lines cannot be stored stays held: the lines are never only in memory.
TEST_F(CartFixture, AResumeWhoseLinesCannotBeStoredKeepsTheOrderHeld)
{
    start();
    const QList<CartItem> held{{.id = "ci-a-1", .product = product("a", 1, 0), .quantity = 1}};
    repository->heldOrders = {HeldOrder{.id = "hold-2", .items = held}};
    repository->failSaves = 1;
    // Turns the expected exception into a result: true for a ServerException, false when the
    // resume goes through. The cart is passed as a parameter because parameters are copied into
    // the coroutine's frame, while captures stay in the lambda object.
    const auto failed = [](PosCartCubit *cart) -> QCoro::Task<bool> {
        try {
            auto resuming = cart->resumeHeldOrder(QStringLiteral("hold-2"));
            co_await std::move(resuming);
        } catch (const ServerException &) {
            co_return true;
        }
        co_return false;
    };
    EXPECT_TRUE(QCoro::waitFor(failed(cart.get())));
    // The lines are saved before the order is taken off the held list, so a failed save leaves it
    // there to be resumed again.
    EXPECT_EQ(repository->heldOrders.size(), 1);
    EXPECT_EQ(toasts.size(), 1) << "the failed write is reported";
}

} // namespace
