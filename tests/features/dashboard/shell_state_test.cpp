// The dashboard frame's state: which tabs are built, the load gate and reloads of the dashboard
// data, the "tab" query of the route, the menu entries and the reset on a shop change.
#include "core/router/app_router.h"
#include "core/router/dashboard_tabs.h"
#include "core/session/dashboard_filter_cubit.h"
#include "core/storage/auth_local_provider.h"
#include "core/storage/shared_pref.h"
#include "features/dashboard/domain/repositories/dashboard_repository.h"
#include "features/dashboard/presentation/cubits/dashboard_data/dashboard_data_cubit.h"
#include "features/dashboard/presentation/shell/dashboard_shell.h"
#include "platform/app_paths.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Answers every shop with empty statistics at once and remembers what was asked.
class ShellRecordingRepository : public DashboardRepository
{
public:
    // The id is taken by value, so the coroutine owns its copy. Nothing is awaited, so the answer
    // is ready as soon as the call returns.
    QCoro::Task<Either<Failure, DashboardStats>> getDashboardData(QString shopId) override
    {
        requests.append(shopId);
        co_return Either<Failure, DashboardStats>::right(DashboardStats{});
    }

    // Keeps order and repeats, so its size is the number of loads and a reload of the same shop
    // counts again.
    QStringList requests;
};

class DashboardShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A first run's empty settings: no session an earlier test stored names another shop.
        QFile::remove(AppPaths::preferencesFile());
        // The order matters: the file is removed first, then the settings are reset, and the load
        // after that finds nothing stored by an earlier test.
        SharedPref::resetForTesting();
        QCoro::waitFor(SharedPref::load());
        // The active shop the shell is expected to hand to the filter when it starts, and so the
        // id of the first request.
        QCoro::waitFor(SharedPref::setString(QStringLiteral("shopId"), QStringLiteral("shop-1")));
        AppRouter::resetForTesting();
        router = std::make_unique<AppRouter>(nullptr);
        filter = std::make_shared<DashboardFilterCubit>();
        repository = std::make_shared<ShellRecordingRepository>();
        data = std::make_shared<DashboardDataCubit>(filter, repository);
        sessionStore = std::make_shared<AuthLocalProvider>();
    }

    void TearDown() override
    {
        // The shell was given a plain pointer to the router, so it has to go before the router
        // does. Both resets do nothing when the pointers are empty, which lets a test call
        // TearDown before it has opened a dashboard.
        shell.reset();
        router.reset();
        SharedPref::resetForTesting();
    }

    // The dashboard as the route opens it, started on the route's tab.
    void openDashboard(const QString &location)
    {
        // The router moves before the shell exists, so the opening itself is not a route change
        // the shell has to react to.
        router->go(location);
        shell = std::make_unique<DashboardShell>(filter, data, sessionStore, nullptr, router.get());
        // A missing or unknown "tab" query ends up as the home tab. The tab is set before start(),
        // so that home is not built first for a route that names another tab.
        shell->setInitialTab(
            DashboardTabs::indexForQuery(RouteState::fromLocation(location).queryValue("tab")));
        shell->start();
        settle();
    }

    // Lets the shell's deferred steps run: for checks that a step changed nothing more.
    static void settle() { EXPECT_TRUE(TestWait::settleQueued()); }

    QSet<int> mounted() const { return shell->mountedTabs(); }

    std::unique_ptr<AppRouter> router;
    std::shared_ptr<DashboardFilterCubit> filter;
    std::shared_ptr<ShellRecordingRepository> repository;
    std::shared_ptr<DashboardDataCubit> data;
    std::shared_ptr<AuthLocalProvider> sessionStore;
    // Declared last, so it is also destroyed first if TearDown has not already released it.
    std::unique_ptr<DashboardShell> shell;
};

TEST_F(DashboardShellTest, StartBuildsOnlyTheRoutesTabAndOpensTheLoadGateOnlyForHome)
{
    struct Case
    {
        const char *location;
        int tab;
        bool loads;
    };
    const Case cases[] = {
        {"/dashboard?tab=invoices", DashboardTabs::invoices, false},
        {"/dashboard?tab=unknown", DashboardTabs::home, true},
        {"/dashboard", DashboardTabs::home, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.location);
        // Each case needs an unopened shell and an empty request list, so the fixture is rebuilt
        // inside the loop.
        TearDown();
        SetUp();
        openDashboard(QString::fromLatin1(c.location));
        EXPECT_EQ(shell->selectedTab(), c.tab);
        EXPECT_EQ(mounted(), QSet<int>{c.tab});
        EXPECT_EQ(data->isLoadEnabled(), c.loads);
        // Home asks once, for the stored shop. A dashboard opened on another tab asks for nothing,
        // because the gate stays closed.
        EXPECT_EQ(repository->requests, c.loads ? QStringList{"shop-1"} : QStringList{});
        // The session's active shop went to the filter.
        EXPECT_EQ(filter->state().shopId, std::optional<QString>(QStringLiteral("shop-1")));
    }
}

TEST_F(DashboardShellTest, NoActiveShopSelectsNone)
{
    QCoro::waitFor(SharedPref::setString(QStringLiteral("shopId"), QString()));
    // The filter starts with a leftover shop, so the check shows that start() clears it. An empty
    // stored id must become no shop at all, not a shop with an empty id.
    filter->setShop(QStringLiteral("stale"));
    openDashboard(QStringLiteral("/dashboard?tab=pos"));
    EXPECT_EQ(filter->state().shopId, std::nullopt);
}

TEST_F(DashboardShellTest, ChoosingTheVisibleHomeTabAgainReloadsButComingBackFromAnotherTabDoesNot)
{
    openDashboard(QStringLiteral("/dashboard"));
    ASSERT_EQ(repository->requests.size(), 1);

    shell->selectTab(DashboardTabs::customers);
    settle();
    // Leaving home closes the gate, but the tab stays built, as the set of mounted tabs at the end
    // shows.
    EXPECT_FALSE(data->isLoadEnabled());
    shell->selectTab(DashboardTabs::home);
    settle();
    EXPECT_TRUE(data->isLoadEnabled());
    EXPECT_EQ(repository->requests.size(), 1) << "the gate opened on loaded data: no reload";

    // Home is already visible here, which makes the choice a request to refresh: the second load
    // is for the same shop.
    shell->selectTab(DashboardTabs::home);
    EXPECT_TRUE(TestWait::until([&] { return repository->requests.size() == 2; }));
    EXPECT_EQ(mounted(), (QSet<int>{DashboardTabs::home, DashboardTabs::customers}));
}

TEST_F(DashboardShellTest, ChoosingATabKeepsTheRoutesTabQueryInStep)
{
    struct Step
    {
        int tab;
        const char *location; // where the router is afterwards
        bool navigates;
    };
    // The steps run on one shell and each starts where the previous one ended. That is why the
    // repeated products and home steps expect the same location with no navigation. Home is
    // written as the bare path, without a query.
    const Step steps[] = {
        {DashboardTabs::products, "/dashboard?tab=products", true},
        {DashboardTabs::products, "/dashboard?tab=products", false},
        {DashboardTabs::helpSupport, "/dashboard?tab=helpSupport", true},
        {DashboardTabs::home, "/dashboard", true},
        {DashboardTabs::home, "/dashboard", false},
    };
    openDashboard(QStringLiteral("/dashboard?tab=pos"));
    // Created after the dashboard is open, so the opening navigation is not counted.
    QSignalSpy navigations(router.get(), &AppRouter::navigated);
    for (const Step &step : steps) {
        SCOPED_TRACE(step.location);
        navigations.clear();
        shell->selectTab(step.tab);
        // The route write comes back to the shell as a route change. Waiting for the deferred
        // steps gives a wrong switch the chance to show.
        settle();
        EXPECT_EQ(router->location(), QString::fromLatin1(step.location));
        EXPECT_EQ(navigations.size(), step.navigates ? 1 : 0);
        EXPECT_EQ(shell->selectedTab(), step.tab) << "the route write must not switch back";
    }
    // Home removes any "tab" query, also an empty one.
    router->go(QStringLiteral("/dashboard?tab="));
    settle();
    // Home is already selected, yet the route still carries "tab=". Choosing it again has to tidy
    // the location.
    shell->selectTab(DashboardTabs::home);
    EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));
}

TEST_F(DashboardShellTest, ARouteChangeSwitchesTheTabLaterWithoutWritingTheRouteOrReloading)
{
    openDashboard(QStringLiteral("/dashboard?tab=customers"));
    QSignalSpy navigations(router.get(), &AppRouter::navigated);
    router->go(QStringLiteral("/dashboard?tab=invoices"));
    // The one navigation is the test's own. The count must still be one after the tab has
    // switched, which shows that the shell did not write the route back.
    ASSERT_EQ(navigations.size(), 1);
    // Deferred to after the current frame.
    EXPECT_EQ(shell->selectedTab(), DashboardTabs::customers);
    EXPECT_TRUE(TestWait::until([&] { return shell->selectedTab() == DashboardTabs::invoices; }));
    EXPECT_EQ(mounted(), (QSet<int>{DashboardTabs::customers, DashboardTabs::invoices}));
    EXPECT_EQ(navigations.size(), 1);

    router->go(QStringLiteral("/dashboard"));
    EXPECT_TRUE(TestWait::until([&] { return shell->selectedTab() == DashboardTabs::home; }));
    EXPECT_TRUE(data->isLoadEnabled());
    // The dashboard opened on customers and loaded nothing, so this single request comes from the
    // gate opening on the first visit to home.
    EXPECT_EQ(repository->requests.size(), 1) << "the gate loads once, no refresh";
    EXPECT_EQ(navigations.size(), 2);

    // Leaving the dashboard selects nothing; a frame gone before the deferred step is safe.
    router->go(QStringLiteral("/login"));
    settle();
    // "/login" has no dashboard tab, so the selection stays at home and does not fall back or
    // change.
    EXPECT_EQ(shell->selectedTab(), DashboardTabs::home);
    router->go(QStringLiteral("/dashboard?tab=reports"));
    // The route change has queued a tab switch, and the shell is destroyed before it runs. The
    // settle below then works through the queue with no shell left.
    shell.reset();
    settle();
}

TEST_F(DashboardShellTest, ANewInitialTabShowsItAtOnce)
{
    openDashboard(QStringLiteral("/dashboard"));
    shell->setInitialTab(DashboardTabs::sellersManagement);
    // Checked without settling, unlike a route change: a new initial tab takes effect inside the
    // call. Home stays built, but its load gate closes.
    EXPECT_EQ(shell->selectedTab(), DashboardTabs::sellersManagement);
    EXPECT_EQ(mounted(), (QSet<int>{DashboardTabs::home, DashboardTabs::sellersManagement}));
    EXPECT_FALSE(data->isLoadEnabled());
}

TEST_F(DashboardShellTest, MenuEntriesOpenTheirTabsAndSignOutAsksTheView)
{
    // Index 3 is left out, as "Customers" is not accepted as a menu id and appears below among the
    // ids that open nothing.
    const QList<std::pair<QString, int>> entries = {
        {"Dashboard", 0},          {"SellItems", 1},
        {"Products", 2},           {"Reports", 4},
        {"ProfileSettings", 5},    {"Purchases", 6},
        {"DeliveryOrders", 7},     {"StockTransfer", 8},
        {"StockReceived", 9},      {"CreditUdhaar", 10},
        {"Invoices", 11},          {"ShopsManagement", 12},
        {"SellersManagement", 13}, {"HelpSupport", 14},
    };
    openDashboard(QStringLiteral("/dashboard?tab=pos"));
    QSignalSpy signOut(shell.get(), &DashboardShell::signOutRequested);
    for (const auto &[id, tab] : entries) {
        SCOPED_TRACE(id.toStdString());
        // Puts the shell back on the same tab before each entry, so the result does not depend on
        // the entry before it.
        shell->selectTab(DashboardTabs::pos);
        shell->handleMenuSelection(id);
        EXPECT_EQ(shell->selectedTab(), tab);
        // Tab 0 is home and has no query; the others carry the query name of their tab.
        EXPECT_EQ(router->location(),
                  RouteState::buildLocation(
                      "/dashboard", tab == 0 ? QVariantMap{}
                                             : QVariantMap{{"tab", DashboardTabs::queryFor(tab)}}));
    }
    EXPECT_EQ(signOut.size(), 0);

    shell->selectTab(DashboardTabs::reports);
    // Besides unknown and empty ids this includes "signout", which differs from the real id in
    // case alone. The shell waits on reports, so a wrong fallback to home would be seen.
    for (const QString id : {"Customers", "", "signout", "Unknown"}) {
        SCOPED_TRACE(id.toStdString());
        shell->handleMenuSelection(id);
        EXPECT_EQ(shell->selectedTab(), DashboardTabs::reports);
    }
    EXPECT_EQ(signOut.size(), 0);
    shell->handleMenuSelection(QStringLiteral("SignOut"));
    // The shell just emits the signal and keeps its tab; ending the session is left to whoever
    // listens.
    EXPECT_EQ(signOut.size(), 1);
    EXPECT_EQ(shell->selectedTab(), DashboardTabs::reports);
}

TEST_F(DashboardShellTest, AShopChangeKeepsOnlyTheVisibleTabAndRestartsTheProductsTab)
{
    struct Case
    {
        const char *name;
        int visible;
    };
    // Covers an ordinary visible tab, the products tab and the sale tab, since the last two have
    // keys that must change with the shop.
    const Case cases[] = {{"customers visible", DashboardTabs::customers},
                          {"products visible", DashboardTabs::products},
                          {"sale visible", DashboardTabs::pos}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        openDashboard(QStringLiteral("/dashboard"));
        shell->openProductsWithFilter();
        EXPECT_EQ(shell->productsInitialStockFilter(), QStringLiteral("lowStock"));
        EXPECT_TRUE(TestWait::until([&] { return shell->productsInitialStockFilter().isEmpty(); }))
            << "cleared after one frame";
        // Home, products and invoices are now built besides the tab under test, so the shop change
        // has hidden tabs to drop.
        shell->selectTab(DashboardTabs::invoices);
        shell->selectTab(c.visible);
        // Read after the low stock shortcut, which changes the products key itself. A later
        // difference then comes from the shop change.
        const QString productsKey = shell->productsTabKey();
        const QString saleKey = shell->saleTabKey();
        QSignalSpy changes(shell.get(), &DashboardShell::stateChanged);

        filter->setShop(QStringLiteral("shop-2"));
        // The shell reacts to the filter asynchronously, so the new key is awaited and the other
        // results are read after it.
        EXPECT_TRUE(TestWait::until([&] { return shell->productsTabKey() != productsKey; }));
        EXPECT_EQ(shell->selectedTab(), c.visible);
        EXPECT_EQ(mounted(), QSet<int>{c.visible});
        // A visible sale tab is built afresh: its catalogue and customers were the old shop's.
        EXPECT_NE(shell->saleTabKey(), saleKey);
        // The products tab that is built for the new shop must not inherit the low stock filter of
        // the shortcut used earlier.
        EXPECT_FALSE(shell->tabPageProperties(DashboardTabs::products)
                         .contains(QStringLiteral("initialStockFilter")));
        // A lower bound, since how many signals one reset takes is not part of the rule.
        EXPECT_GE(changes.size(), 1);

        // A state of the filter with the same shop changes nothing.
        const QString keyAfter = shell->productsTabKey();
        const QString saleKeyAfter = shell->saleTabKey();
        // Builds a second tab before the same shop is set again. If that ran the reset, the tab
        // under test would drop out of the mounted set.
        shell->selectTab(DashboardTabs::home);
        filter->setShop(QStringLiteral("shop-2"));
        settle();
        EXPECT_EQ(shell->productsTabKey(), keyAfter);
        EXPECT_EQ(shell->saleTabKey(), saleKeyAfter);
        EXPECT_EQ(mounted(), (QSet<int>{c.visible, DashboardTabs::home}));
    }
}

TEST_F(DashboardShellTest, TheLowStockShortcutBuildsTheProductsTabAfreshOnLowStock)
{
    openDashboard(QStringLiteral("/dashboard"));
    // The products tab is built once without a filter first. The shortcut then has to replace an
    // existing tab, not merely create it.
    shell->selectTab(DashboardTabs::products);
    const QString firstKey = shell->productsTabKey();
    // The key before the shortcut or a shop change has altered it.
    EXPECT_EQ(firstKey, QStringLiteral("products_tab"));
    shell->selectTab(DashboardTabs::home);

    shell->openProductsWithFilter();
    EXPECT_EQ(shell->selectedTab(), DashboardTabs::products);
    // A new key makes the view build the tab afresh, so that it reads its initial filter again.
    EXPECT_NE(shell->productsTabKey(), firstKey);
    // Read straight after the call, with no settling in between, because the filter is cleared
    // after one frame.
    EXPECT_EQ(shell->tabPageProperties(DashboardTabs::products)
                  .value(QStringLiteral("initialStockFilter")),
              QStringLiteral("lowStock"));
    EXPECT_FALSE(data->isLoadEnabled());
    EXPECT_EQ(router->location(), QStringLiteral("/dashboard?tab=products"));
}

TEST_F(DashboardShellTest, TheLoadGateClosesWhenTheFrameGoes)
{
    openDashboard(QStringLiteral("/dashboard"));
    ASSERT_TRUE(data->isLoadEnabled());
    // The data cubit outlives the shell here, so the gate would stay open for a dashboard that is
    // gone unless the shell closes it.
    shell.reset();
    EXPECT_FALSE(data->isLoadEnabled());
}

TEST_F(DashboardShellTest, TabsInsideTheDashboardDropTheirStandAloneLook)
{
    openDashboard(QStringLiteral("/dashboard"));
    // The whole map is compared, so a property added to one of these tabs has to be added here
    // too.
    EXPECT_EQ(shell->tabPageProperties(DashboardTabs::helpSupport),
              (QVariantMap{{"showBackButton", false}}));
    EXPECT_EQ(shell->tabPageProperties(DashboardTabs::deliveryOrders),
              (QVariantMap{{"standAlone", false}, {"isDashboardView", true}}));
    EXPECT_EQ(shell->tabPageProperties(DashboardTabs::invoices),
              (QVariantMap{{"standAlone", false}}));
}

} // namespace
