// Closing the program while a sale is on its way: the close waits for the sale's answer, at
// most the longest wait.
#include "fake_pos_repository.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/screen/sale_close_guard.h"
#include "platform/testing/test_wait.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(SaleCloseGuard, ACloseWaitsForTheSaleOnItsWayAtMostTheLongestWait)
{
    struct Case
    {
        const char *name;
        bool answered; // else the answer never comes
        std::chrono::milliseconds longestWait;
    };
    const Case cases[] = {
        {"the answer comes", true, std::chrono::minutes(5)},
        {"no answer within the longest wait", false, std::chrono::milliseconds(300)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto cart =
            std::make_shared<PosCartCubit>(std::make_shared<FakePosRepository>(), nullptr);
        SaleCloseGuard guard(c.longestWait);
        guard.watch(cart);
        QSignalSpy closeNow(&guard, &SaleCloseGuard::closeNow);
        EXPECT_FALSE(guard.holdClose()) << "nothing on its way closes at once";

        const SaleScope scope = cart->state().scope;
        const PosCheckoutRequest order{.billTotal = 40, .idempotencyKey = QStringLiteral("k-1")};
        QCoro::waitFor(cart->orderSending(scope, order));
        EXPECT_TRUE(guard.holdClose());
        EXPECT_TRUE(guard.waiting());
        EXPECT_TRUE(guard.holdClose()) << "a second close waits with the first";
        QCoreApplication::processEvents();
        EXPECT_EQ(closeNow.count(), 0);

        if (c.answered)
            QCoro::waitFor(cart->orderAnswered(scope, order, OrderVerdict::booked));
        EXPECT_TRUE(TestWait::until([&] { return closeNow.count() > 0; }));
        EXPECT_EQ(closeNow.count(), 1);
        EXPECT_FALSE(guard.waiting());
        // Quitting closes the windows again: that close goes through, answered or not.
        EXPECT_FALSE(guard.holdClose());
        EXPECT_FALSE(guard.waiting());
    }
}

} // namespace
