// The sale feature's registrations as start-up makes them, and the one cart of the process
// following the active shop: a change of shop shows that shop's stored lines, and changing back
// brings the first shop's lines back.
#include "core/di/service_registry.h"
#include "core/router/app_router.h"
#include "core/session/active_shop_switch.h"
#include "core/session/auth_status_cubit.h"
#include "core/session/dashboard_filter_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/shared_pref.h"
#include "feature_registrations.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/pos/data/local/held_order_book.h"
#include "features/pos/data/local/pos_local_data_source.h"
#include "features/pos/domain/repositories/pos_repository.h"
#include "features/pos/presentation/cubits/pos_cart_cubit.h"
#include "features/pos/presentation/cubits/pos_checkout_cubit.h"
#include "platform/app_paths.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks that the sale feature resolves to shared or fresh objects as intended, and that the one
// cart swaps its lines when the active shop changes. Each test gets a new fixture, whose SetUp
// starts from an empty preferences file. The shop test signs in through the real login use case,
// then compares two views: the cart's state in memory and the lines read back from the local data
// source. Since saving and loading finish later, each step waits for its result before the next
// one starts.
QCoro::Task<void> signInAs(QString phone, std::optional<UserSession> *result)
{
    // Both ways of failing, a Left answer and an exception, leave the result empty for the caller
    // to check. ADD_FAILURE is used because the ASSERT macros contain a plain return, which a
    // coroutine may not have.
    try {
        LoginRequestModel request{.identifier = phone, .password = QStringLiteral("Demo@1234")};
        const Either<Failure, UserSession> answer = co_await sl<LoginUseCase>()->call(request);
        if (answer.isRight())
            *result = answer.rightValue();
        else
            ADD_FAILURE() << "sign-in failed: " << answer.leftValue().message.toStdString();
    } catch (const std::exception &error) {
        ADD_FAILURE() << "sign-in failed: " << error.what();
    }
}

class SaleRegistrations : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The old state is dropped and its file deleted before the load, so that the load finds no
        // lines from an earlier test.
        SharedPref::resetForTesting();
        QFile::remove(AppPaths::preferencesFile());
        QCoro::waitFor(SharedPref::load());
    }

    // Returns void because the ASSERT macros need it. Returns once the router has reached the
    // dashboard.
    void signIn(const QString &phone)
    {
        std::optional<UserSession> session;
        QCoro::waitFor(signInAs(phone, &session));
        ASSERT_TRUE(session);
        env.session().loginCompleted(*session);
        ASSERT_TRUE(TestWait::until([&] { return env.router().location() == "/dashboard"; }));
    }

    // A counted product sold by the piece.
    static Product piece(const char *id, const char *name, double price)
    {
        return Product{.id = QString::fromLatin1(id),
                       .name = QString::fromLatin1(name),
                       .price = price,
                       .currentStock = 40,
                       .unit = QStringLiteral("PIECE")};
    }
    static Product rice() { return piece("2", "Basmati Rice 1 kg", 138.1); }
    static Product oil() { return piece("9", "Mustard Oil 1 L", 165); }

    AuthUiEnvironment env;
};

TEST_F(SaleRegistrations, OneCartOneSaleStoreAndANewCheckoutForEachScreen)
{
    auto &registry = ServiceRegistry::instance();
    EXPECT_EQ(sl<PosCartCubit>(), sl<PosCartCubit>());
    EXPECT_EQ(sl<PosRepository>(), sl<PosRepository>());
    EXPECT_EQ(sl<HeldOrderBook>(), sl<HeldOrderBook>());
    // Both checkouts are held at once: if the first were released, the second could be given its
    // address and look like the same object.
    const auto first = sl<PosCheckoutCubit>();
    const auto second = sl<PosCheckoutCubit>();
    EXPECT_NE(first, second);
    EXPECT_TRUE(registry.isRegistered<PosCheckoutCubit>());
}

TEST_F(SaleRegistrations, EachShopsStoredCartComesBackWhenTheActiveShopChangesBack)
{
    signIn(QStringLiteral("9876543210"));
    const auto cart = sl<PosCartCubit>();
    // Reads the store for any shop, whichever one is active, so it shows what was saved and not
    // what the cart displays.
    const auto storedLines = [](const char *shopId) {
        const SaleScope scope{.userId = sl<AuthLocalProvider>()->userId(),
                              .shopId = QString::fromLatin1(shopId)};
        return sl<PosLocalDataSource>()->loadActiveCart(scope);
    };
    const auto holds = [&](const Product &product, double quantity) {
        return cart->state().items.size() == 1 &&
               cart->state().quantityForProduct(product.id) == quantity;
    };
    const auto switchTo = [](const char *shopId, const char *name) {
        switchActiveShop(sl<DashboardFilterCubit>(), sl<AuthStatusCubit>(),
                         QString::fromLatin1(shopId), QString::fromLatin1(name));
    };

    // Lines added at once after sign-in, while the stored cart may still be loading.
    cart->addProduct(rice(), 3);
    // Waiting for the save before switching means the rice seen later can come back from the
    // store.
    ASSERT_TRUE(TestWait::until([&] { return storedLines("1").size() == 1; }))
        << "shop 1's cart is stored";
    // A stored cart that finished loading late must not have replaced the new line.
    ASSERT_TRUE(holds(rice(), 3));

    switchTo("2", "Annapurna Mart Baner");
    // The oil is added only once the rice has gone, so the two shops' lines cannot mix.
    ASSERT_TRUE(TestWait::until([&] { return cart->state().isEmpty(); }))
        << "the other shop has its own cart";
    EXPECT_EQ(sl<AuthLocalProvider>()->activeShopId(), QStringLiteral("2"));
    cart->addProduct(oil(), 2);
    ASSERT_TRUE(TestWait::until([&] { return storedLines("2").size() == 1; }))
        << "shop 2's cart is stored";

    switchTo("1", "Annapurna Kirana Store");
    EXPECT_TRUE(TestWait::until([&] { return holds(rice(), 3); })) << "shop 1's cart is back";
    switchTo("2", "Annapurna Mart Baner");
    EXPECT_TRUE(TestWait::until([&] { return holds(oil(), 2); })) << "shop 2's cart is back";
    // Switching back and forth has neither merged nor duplicated the stored lines.
    EXPECT_EQ(storedLines("1").size(), 1);
    EXPECT_EQ(storedLines("2").size(), 1);
}

} // namespace
