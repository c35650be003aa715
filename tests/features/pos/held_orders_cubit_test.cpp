// The held orders screen's state holder: loading, refreshing, and a resume or delete that
// reloads the list or keeps its failure.
#include "fake_pos_repository.h"
#include "features/pos/presentation/cubits/held_orders_cubit.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/screen/held_orders_screen.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTask>
#include <gtest/gtest.h>

namespace {

// One line of two pieces at 10, which matches the total of 20. The product id also names the
// product and the line, so a test can tell which order's lines it received.
HeldOrder heldOrder(const QString &id, const QString &productId)
{
    CartItem line;
    line.id = "ci-" + productId;
    line.product.id = productId;
    line.product.name = productId;
    line.product.price = 10;
    line.quantity = 2;
    return HeldOrder{.id = id, .orderNumber = "Order-" + id, .items = {line}, .total = 20};
}

// The list cubit and the cart share one repository, so an order the cart takes out is gone when
// the list reloads. The repository is declared first because members are built in that order and
// both cubits receive it.
struct HeldOrdersFixture : ::testing::Test
{
    std::shared_ptr<FakePosRepository> repository = std::make_shared<FakePosRepository>();
    HeldOrdersCubit cubit{repository};
    PosCartCubit cart{repository, {}};

    std::function<QCoro::Task<void>()> resumeOf(const QString &id)
    {
        // The id is copied into the callback, which then does not depend on the caller's temporary
        // string.
        return [this, id] { return cart.resumeHeldOrder(id); };
    }

    void SetUp() override
    {
        // Tests below rely on these two orders for their row counts, and on hold-1 being the one
        // left after hold-2 is deleted.
        repository->heldOrders = {heldOrder("hold-2", "p2"), heldOrder("hold-1", "p1")};
    }
};

TEST_F(HeldOrdersFixture, FirstLoadShowsTheSummaryAndTheOrdersOrStopsAtAFailedSummary)
{
    QCoro::waitFor(cubit.loadInitialData());
    EXPECT_FALSE(cubit.state().paging.isLoading);
    EXPECT_EQ(cubit.state().summary->orderCount, 2);
    EXPECT_EQ(cubit.filteredOrders().size(), 2);
    EXPECT_FALSE(cubit.error());

    HeldOrdersCubit failing(repository);
    repository->failHeldSummary = true;
    // The first cubit has already read the list, so the count is compared with this value and not
    // with 0.
    const int readsBefore = repository->heldOrdersReads;
    QCoro::waitFor(failing.loadInitialData());
    EXPECT_FALSE(failing.state().paging.isLoading);
    EXPECT_EQ(failing.error(), QStringLiteral("summary unreadable"));
    EXPECT_EQ(repository->heldOrdersReads, readsBefore) << "no order list after a failed summary";
}

// Unlike the first load, a refresh does not stop at a failed summary. The old count of 2 stands
// beside 3 reloaded rows, and no error is shown.
TEST_F(HeldOrdersFixture, ARefreshWhoseSummaryFailsKeepsTheOldSummaryAndStillReloadsTheOrders)
{
    QCoro::waitFor(cubit.loadInitialData());
    repository->heldOrders.append(heldOrder("hold-0", "p0"));
    repository->failHeldSummary = true;
    QCoro::waitFor(cubit.refresh());
    EXPECT_FALSE(cubit.state().paging.isRefreshing);
    EXPECT_FALSE(cubit.error());
    EXPECT_EQ(cubit.state().summary->orderCount, 2);
    EXPECT_EQ(cubit.state().rows.size(), 3);
}

TEST_F(HeldOrdersFixture, AResumePutsTheLinesInTheCartAndReloadsTheList)
{
    QCoro::waitFor(cubit.loadInitialData());
    // The cubit runs the cart's resume through the callback and answers true when it succeeds; the
    // reload afterwards finds just hold-2.
    EXPECT_TRUE(QCoro::waitFor(cubit.resumeOrder(resumeOf("hold-1"))));
    const QList<CartItem> &lines = cart.state().items;
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first().product.id, QStringLiteral("p1"));
    EXPECT_EQ(cubit.state().actionStatus, ActionStatus::Success);
    EXPECT_EQ(cubit.state().rows.size(), 1);
    EXPECT_EQ(cubit.state().summary->orderCount, 1);
}

TEST_F(HeldOrdersFixture, ADeleteReloadsTheList)
{
    QCoro::waitFor(cubit.loadInitialData());
    QCoro::waitFor(cubit.deleteOrder("hold-2"));
    EXPECT_EQ(cubit.state().actionStatus, ActionStatus::Success);
    ASSERT_EQ(cubit.state().rows.size(), 1);
    EXPECT_EQ(cubit.state().rows.first().id, QStringLiteral("hold-1"));
}

// An order resumed or deleted from elsewhere a moment earlier: the failure is kept, the
// buttons come back and the list stays as it was.
TEST_F(HeldOrdersFixture, AResumeOrDeleteOfAMissingOrderKeepsTheListAndTheError)
{
    for (const bool resume : {true, false}) {
        SCOPED_TRACE(resume ? "resume" : "delete");
        // A new cubit for each round, so the failure left by the resume cannot be mistaken for one
        // from the delete.
        HeldOrdersCubit screen(repository);
        QCoro::waitFor(screen.loadInitialData());
        // Taken after the first load; an equal count at the end shows that the failed action
        // caused no reload.
        const int readsBefore = repository->heldOrdersReads;
        if (resume)
            EXPECT_FALSE(QCoro::waitFor(screen.resumeOrder(resumeOf("hold-9"))));
        else
            QCoro::waitFor(screen.deleteOrder("hold-9"));
        EXPECT_EQ(screen.state().actionStatus, ActionStatus::Failure);
        EXPECT_EQ(screen.error(), QStringLiteral("Held order not found"));
        EXPECT_EQ(screen.state().rows.size(), 2);
        EXPECT_EQ(repository->heldOrdersReads, readsBefore);
    }
}

// Replacing the cart with a held order parks the cart first; when it cannot be parked, the
// cart stays, the order stays held and the screen says why.
TEST(HeldOrdersScreenReplace, ACartThatCannotBeParkedStaysAndSaysWhy)
{
    const auto repository = std::make_shared<FakePosRepository>();
    repository->heldOrders = {heldOrder("hold-1", "p1")};
    const auto cart = std::make_shared<PosCartCubit>(repository, nullptr);
    // The cart takes up its scope some time after construction, so the product is added only once
    // that has happened.
    ASSERT_TRUE(TestWait::until([&] { return cart->holdsCurrentScope(); }));
    cart->addProduct(Product{
        .id = "soap", .name = "Soap", .price = 40, .unit = "pcs", .manageInventory = false});
    ASSERT_EQ(cart->state().items.size(), 1);
    // The screen owns its list cubit but shares the cart, which lets the test look at the cart
    // directly afterwards.
    HeldOrdersScreen screen(cart, std::make_unique<HeldOrdersCubit>(repository));
    // The row must be there before the replace, or the count of 1 at the end would not show that
    // the order stayed.
    ASSERT_TRUE(TestWait::until([&] { return screen.orders()->count() == 1; }));

    // From here holdOrder() answers "disk full", so parking the cart is the step that fails.
    repository->failHold = true;
    screen.replaceCart("hold-1");
    // replaceCart() does not hand back its outcome, so the test polls the status until the failure
    // shows.
    ASSERT_TRUE(TestWait::until([&] { return screen.actionStatus() == ActionStatus::Failure; }));
    EXPECT_EQ(screen.actionErrorMessage(), QStringLiteral("disk full"));
    ASSERT_EQ(cart->state().items.size(), 1);
    // Still soap and not p1: the held order's lines must not enter the cart unless the old cart
    // has been parked.
    EXPECT_EQ(cart->state().items.first().product.id, QStringLiteral("soap"));
    EXPECT_EQ(screen.orders()->count(), 1);
}

} // namespace
