/*
 * Checks how a shop selector follows the shared shop list and passes a choice on. Shops travel
 * from the repository double through the listing cubit to the selector, which shows them as rows.
 * Choosing one changes the selector's name and the dashboard filter at once, while the stored
 * preferences and the signed-in user follow asynchronously, so those are polled for. The fixture
 * builds the cubits but leaves the selector to the test, because start() reads the stored shop
 * name and a test may have to store one first.
 */
#include "core/session/auth_status_cubit.h"
#include "core/session/dashboard_filter_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/shared_pref.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/auth/session_store_test.h"
#include "features/auth/stub_auth_repository.h"
#include "features/shops/presentation/cubits/shop_listing_cubit.h"
#include "features/shops/presentation/cubits/shop_selector_cubit.h"
#include "features/shops/shops_repository_double.h"
#include "platform/testing/test_wait.h"

#include <QCoreApplication>
#include <QCoro/QCoroTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using NavShopsResult = Either<Failure, QList<Shop>>;

// Lists the shops it is given after a short delay and counts the calls.
class NavigationShopsRepository : public ShopsRepositoryDouble
{
public:
    // The default is a successful but empty list, which the test of menu openings relies on: a
    // load that succeeds and still leaves nothing to show.
    NavShopsResult answer = NavShopsResult::right({});
    // Long enough for a test to see the Loading status between a request and its answer.
    int delayMs = 20;
    int calls = 0;

    QCoro::Task<NavShopsResult> getShops() override
    {
        // Counted before the first suspension. A QCoro task starts running when it is called, so a
        // test can read the new count right after the call that triggered the load.
        ++calls;
        // Copied before the wait, so a test that changes the answer during the delay affects later
        // calls and not the one under way.
        const NavShopsResult result = answer;
        co_await QCoro::sleepFor(std::chrono::milliseconds(delayMs));
        co_return result;
    }
};

Shop navShop(const char *id, const char *name)
{
    return Shop{.id = QString::fromLatin1(id), .name = QString::fromLatin1(name)};
}

// The signed-in owner starts in shop 1, so choosing shop 2 has to change both shop fields of the
// user while the name stays as it is.
UserSession navOwnerSession()
{
    return UserSession{.accessToken = QStringLiteral("access"),
                       .refreshToken = QStringLiteral("refresh"),
                       .user = User{.id = QStringLiteral("1"),
                                    .name = QStringLiteral("Ravi Kumar"),
                                    .role = UserRole::shopAdmin,
                                    .shopId = QStringLiteral("1"),
                                    .shopName = QStringLiteral("Ravi Store")}};
}

class ShopSelectorTest : public SessionStoreTest
{
protected:
    void SetUp() override
    {
        SessionStoreTest::SetUp();
        const auto auth = std::make_shared<StubAuthRepository>();
        session =
            std::make_shared<AuthStatusCubit>(callOf(std::make_shared<CheckSessionUseCase>(auth)),
                                              store, callOf(std::make_shared<LogoutUseCase>(auth)));
        filter = std::make_shared<DashboardFilterCubit>();
        repository = std::make_shared<NavigationShopsRepository>();
        shops = std::make_shared<ShopListingCubit>(repository);
    }

    void TearDown() override
    {
        // The selector goes first because it was built on the list and the session released below
        // it. The filter and the repository stay until the next SetUp replaces them or the fixture
        // ends.
        selector.reset();
        shops.reset();
        session.reset();
        SessionStoreTest::TearDown();
    }

    // May be called again in one test: the new selector replaces the old one and reads the stored
    // name afresh. The given name counts only when no shop name is stored.
    void makeSelector(const QString &initialName = QStringLiteral("Ravi Store"))
    {
        selector = std::make_unique<ShopSelectorCubit>(shops, filter, session);
        selector->start(initialName);
    }

    // Loads the two demo shops into the shared list.
    void loadTwoShops()
    {
        repository->answer =
            NavShopsResult::right({navShop("1", "Ravi Store"), navShop("2", "Ravi Store Baner")});
        QCoro::waitFor(shops->loadInitialData());
        // The setup's own request is taken out of the count, so a later check sees just the calls
        // made after this helper.
        repository->calls = 0;
    }

    std::shared_ptr<AuthStatusCubit> session;
    std::shared_ptr<DashboardFilterCubit> filter;
    std::shared_ptr<NavigationShopsRepository> repository;
    std::shared_ptr<ShopListingCubit> shops;
    std::unique_ptr<ShopSelectorCubit> selector;
};

} // namespace

// The first selector finds no stored name and takes "Main Store". Once "Baner" is stored, a second
// selector given the same "Main Store" starts with "Baner".
TEST_F(ShopSelectorTest, StartsFromTheStoredShopNameElseTheGivenOne)
{
    makeSelector(QStringLiteral("Main Store"));
    EXPECT_EQ(selector->currentShopName(), QStringLiteral("Main Store"));

    QCoro::waitFor(SharedPref::setString(QStringLiteral("shopName"), QStringLiteral("Baner")));
    makeSelector(QStringLiteral("Main Store"));
    EXPECT_EQ(selector->currentShopName(), QStringLiteral("Baner"));
}

TEST_F(ShopSelectorTest, ChoosingAShopStoresItSetsTheFilterAndUpdatesOnlyASignedInUser)
{
    const struct
    {
        const char *label;
        // Three states in one field: false is signed in and unlocked, true is signed in but
        // locked, and no value skips the sign-in altogether.
        std::optional<bool> locked; // none: signed out
        bool userUpdated;
    } cases[] = {
        {"signed in", false, true},
        {"locked", true, true},
        {"signed out", std::nullopt, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Cases share one test body, so the fixture is rebuilt by hand. Otherwise the shop stored
        // by one case would be the starting point of the next.
        TearDown();
        SetUp();
        // Asks whether there is a value, not what it is: the unlocked case holds false and still
        // signs in.
        if (c.locked) {
            UserSession owner = navOwnerSession();
            owner.isPinRequired = *c.locked;
            QCoro::waitFor(store->saveSession(owner, *c.locked));
            session->loginCompleted(owner);
        }
        TestWait::quietWindow();
        loadTwoShops();
        makeSelector();

        selector->chooseShop(QStringLiteral("2"));
        // The name and the filter are checked without waiting, which fixes them as the immediate
        // part of a choice.
        EXPECT_EQ(selector->currentShopName(), QStringLiteral("Ravi Store Baner"));
        EXPECT_EQ(filter->shopId(), QStringLiteral("2"));
        // The choice is written and the session updated asynchronously.
        ASSERT_TRUE(TestWait::until([&] {
            // Both results are awaited together because the stored id may arrive before the
            // session's user changes. A signed-out case has no user to wait for, so the stored id
            // is enough.
            return SharedPref::getString(QStringLiteral("shopId")) == QStringLiteral("2") &&
                   (!c.userUpdated ||
                    (session->state().session &&
                     session->state().session->user.shopId == QStringLiteral("2")));
        }));
        EXPECT_EQ(SharedPref::getString(QStringLiteral("shopName")),
                  QStringLiteral("Ravi Store Baner"));
        if (c.userUpdated) {
            ASSERT_TRUE(session->state().session);
            EXPECT_EQ(session->state().session->user.shopId, QStringLiteral("2"));
            EXPECT_EQ(session->state().session->user.shopName, QStringLiteral("Ravi Store Baner"));
            // The person's name must survive: a switch replaces the shop id and shop name inside
            // the user, not the whole user.
            EXPECT_EQ(session->state().session->user.name, QStringLiteral("Ravi Kumar"));
            EXPECT_EQ(store->activeShopId(), QStringLiteral("2"));
        } else {
            // Choosing a shop while signed out stores the choice but must not create a session.
            EXPECT_FALSE(session->state().session.has_value());
        }
    }
}

TEST_F(ShopSelectorTest, ThePlaceholderAndUnknownIdsChangeNothing)
{
    loadTwoShops();
    makeSelector();
    // The loaded list holds ids 1 and 2, so "99" matches no row, just as the placeholder and the
    // empty id do.
    for (const QString &value :
         {ShopSelectorCubit::placeholderValue, QString(), QStringLiteral("99")}) {
        selector->chooseShop(value);
    }
    // Writes of a choice land later. Checking at once would pass even if one were still on its
    // way.
    TestWait::quietWindow();
    EXPECT_EQ(selector->currentShopName(), QStringLiteral("Ravi Store"));
    EXPECT_TRUE(filter->shopId().isEmpty());
    EXPECT_TRUE(SharedPref::getString(QStringLiteral("shopId"), QString()).isEmpty());
}

TEST_F(ShopSelectorTest, RowsAreMarkedCurrentByNameEvenWithAnotherId)
{
    // Shops 1 and 3 share a name on purpose. With "Ravi Store" current both rows are marked, and
    // choosing shop 2 moves the mark to the middle row alone.
    repository->answer = NavShopsResult::right(
        {navShop("1", "Ravi Store"), navShop("2", "Baner"), navShop("3", "Ravi Store")});
    QCoro::waitFor(shops->loadInitialData());
    makeSelector();
    const auto currentMarks = [&] {
        // Lets queued updates of the rows run before the marks are read.
        QCoreApplication::processEvents();
        QList<bool> current;
        for (const ShopChoiceRow &row : selector->shops()->rows())
            current.append(row.isCurrent);
        return current;
    };
    EXPECT_EQ(currentMarks(), QList<bool>({true, false, true}));

    selector->chooseShop(QStringLiteral("2"));
    EXPECT_EQ(currentMarks(), QList<bool>({false, true, false}));
}

TEST_F(ShopSelectorTest, OpeningLoadsOnlyAnEmptyIdleList)
{
    makeSelector();
    selector->menuOpened();
    EXPECT_EQ(selector->status(), ActionStatus::Loading);
    // The repository is still in its 20 ms delay here, so a second opening must not start another
    // request.
    selector->menuOpened(); // while the load runs
    EXPECT_EQ(repository->calls, 1);
    ASSERT_TRUE(TestWait::until([&] { return selector->status() != ActionStatus::Loading; }));

    // Still empty after loading: the next opening tries again.
    selector->menuOpened();
    EXPECT_EQ(repository->calls, 2);
    ASSERT_TRUE(TestWait::until([&] { return selector->status() != ActionStatus::Loading; }));

    // Now the list has shops and the count is back at zero, so one more opening has to leave it at
    // zero.
    loadTwoShops();
    selector->menuOpened();
    EXPECT_EQ(repository->calls, 0);
}

TEST_F(ShopSelectorTest, PlaceholderTextAndStatusFollowTheListState)
{
    // The cases settle which part of the state wins. A first page under way hides an old error, a
    // refresh shows the loading text only when there are no shops, and shops already listed turn a
    // leftover error into Success with no text.
    const struct
    {
        const char *label;
        ShopListingState list;
        const char *text;
        ActionStatus::Value status;
    } cases[] = {
        {"loading",
         {.loading = ListLoad::FirstPage, .errorMessage = QStringLiteral("Offline")},
         "Loading shops...",
         ActionStatus::Loading},
        {"refreshing",
         {.shops = {navShop("1", "A")}, .loading = ListLoad::Refresh},
         "",
         ActionStatus::Loading},
        {"refreshing empty",
         {.loading = ListLoad::Refresh},
         "Loading shops...",
         ActionStatus::Loading},
        {"failed", {.errorMessage = QStringLiteral("Offline")}, "Offline", ActionStatus::Failure},
        {"empty", {}, "No shops found", ActionStatus::Initial},
        {"shops",
         {.shops = {navShop("1", "A")}, .errorMessage = QStringLiteral("Offline")},
         "",
         ActionStatus::Success},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ShopSelectorCubit::placeholderTextFor(c.list), QString::fromLatin1(c.text))
            << c.label;
        EXPECT_EQ(ShopSelectorCubit::statusFor(c.list), c.status) << c.label;
    }
}
