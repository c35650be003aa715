/*
 * Follows a shop switch from the selector down to the HTTP header, with the real shops repository
 * and data source on top of a network test environment. The session cubit and the REST client work
 * on the environment's one session store, which is how a choice in the selector reaches later
 * requests. The test lists the shops as shop 1, chooses the other one, waits until the store and
 * the session have it, then lists again and compares the "x-shop-id" headers.
 */
#include "core/network/network_test_support.h"
#include "core/session/auth_status_cubit.h"
#include "core/session/dashboard_filter_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/stub_auth_repository.h"
#include "features/shops/data/datasources/shops_remote_data_source.h"
#include "features/shops/data/repositories/shops_repository_impl.h"
#include "features/shops/presentation/cubits/shop_listing_cubit.h"
#include "features/shops/presentation/cubits/shop_selector_cubit.h"
#include "platform/testing/test_wait.h"

#include <QTest>
#include <gtest/gtest.h>

// The owner switches shops in the navigation header: the REST client's next request names the
// new shop.
TEST(NavigationShopSwitchIntegration, ChoosingAnotherShopMakesTheNextRequestCarryItsId)
{
    NetworkTestEnvironment env;
    env.signIn(QStringLiteral("1"), QStringLiteral("1"));
    const std::optional<UserSession> stored = QCoro::waitFor(env.session()->getSession());
    ASSERT_TRUE(stored.has_value());

    const auto auth = std::make_shared<StubAuthRepository>();
    const auto session = std::make_shared<AuthStatusCubit>(
        callOf(std::make_shared<CheckSessionUseCase>(auth)), env.session(),
        callOf(std::make_shared<LogoutUseCase>(auth)));
    // The cubit is given the very session the store holds, so both start in shop 1.
    session->loginCompleted(*stored);
    const auto shops = std::make_shared<ShopListingCubit>(
        std::make_shared<ShopsRepositoryImpl>(std::make_shared<ShopsRemoteDataSource>(env.api())));
    const auto filter = std::make_shared<DashboardFilterCubit>();
    ShopSelectorCubit selector(shops, filter, session);
    selector.start(QStringLiteral("Main Store"));

    selector.menuOpened();
    // The environment answers with two shops. If they do not arrive, the selector's placeholder
    // text is printed, which carries the load's error message.
    ASSERT_TRUE(TestWait::until([&] { return selector.shops()->count() == 2; }))
        << selector.placeholderText().toStdString();
    const auto listed = env.requestsTo(QStringLiteral("/shops"));
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().header("x-shop-id"), "1");

    const QString otherId = shops->state().shops.at(1).id;
    // Guards the meaning of the test: with the same id twice, the header check at the end would
    // prove nothing.
    ASSERT_NE(otherId, QStringLiteral("1"));
    selector.chooseShop(otherId);
    // The second request must wait for this, because its header is expected to name the store's
    // active shop.
    ASSERT_TRUE(TestWait::until([&] { return env.session()->activeShopId() == otherId; }));
    EXPECT_EQ(filter->shopId(), otherId);
    // The session holds the switch once it is stored: nothing of it is left to land in a later
    // test.
    ASSERT_TRUE(TestWait::until([&] {
        const auto &stored = session->state().session;
        return stored && stored->user.shopId == otherId;
    }));

    QCoro::waitFor(shops->loadInitialData());
    const auto again = env.requestsTo(QStringLiteral("/shops"));
    // The requests are counted from the start of the test: one from opening the menu and one from
    // the reload above.
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again.last().header("x-shop-id"), otherId.toUtf8());
}
