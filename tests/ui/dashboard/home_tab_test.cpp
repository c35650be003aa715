// The dashboard's home tab in a window, signed in as the demo owner against the in-process
// stand-in service: its figures, the bell, the quick actions, the period switch, the shop switch
// and the failures.
#include "core/di/service_registry.h"
#include "core/localization/app_language.h"
#include "core/localization/language_cubit.h"
#include "core/router/app_router.h"
#include "core/router/dashboard_tabs.h"
#include "core/session/auth_status_cubit.h"
#include "core/session/dashboard_filter_cubit.h"
#include "core/utils/dashboard_amounts.h"
#include "core/utils/shop_time_at.h"
#include "features/dashboard/presentation/cubits/dashboard_data/dashboard_data_cubit.h"
#include "features/dashboard/presentation/shell/dashboard_shell.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fixture for the tests below. A test calls open() first, which fills scene and shell; the other
// helpers use both without checking them. The helpers that assert return void, because the ASSERT
// macros leave a function with a plain return.
class DashboardHomeTabTest : public ::testing::Test
{
protected:
    // Signs the owner in and shows the dashboard on its home tab, once its figures are shown.
    void open(int width, int height)
    {
        ASSERT_TRUE(env.signInDemoOwner());
        scene = std::make_unique<KitScene>(
            QStringLiteral("DashboardPage { anchors.fill: parent; initialTab: 0 }"), width, height);
        ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
        ASSERT_TRUE(scene->waitShown(QStringLiteral("dashboardPage")));
        // The shell is a child object of the page, so this pointer is good only while the current
        // scene lives; each open() looks it up again.
        shell = shown(QStringLiteral("dashboardPage"))->findChild<DashboardShell *>();
        ASSERT_NE(shell, nullptr);
        // Tests dereference data().state().stats straight after open(), so it must not return
        // before the loaded content is on screen.
        ASSERT_TRUE(scene->waitShown(QStringLiteral("dashboardContent")))
            << scene->warnings().toStdString();
    }

    void TearDown() override
    {
        // The scene is null here when sign-in failed or when a test has reset it itself. Warnings
        // have to be read before the reset, since they are asked of the scene.
        if (scene) {
            EXPECT_EQ(scene->qmlWarnings(), QString());
        }
        scene.reset();
    }

    QQuickItem *shown(const QString &objectName) const { return scene->shown(objectName); }

    // Scrolls the home tab so the item is inside the window, then clicks it.
    void click(const QString &objectName) const
    {
        // The target may still be on its way in after a tab or period change, so it is awaited
        // before it is looked up.
        ASSERT_TRUE(scene->waitShown(objectName)) << objectName.toStdString();
        const QString home = QStringLiteral("dashboardHomeScroll");
        const QQuickItem *scroll = shown(home);
        // Only items inside the home list are scrolled into view. Others, such as the sidebar's
        // shop selector, are clicked where they stand.
        if (scroll && scroll->isAncestorOf(shown(objectName)))
            scene->scrollTo(home, objectName);
        scene->click(shown(objectName));
    }

    QString textOf(const QString &objectName) const
    {
        // An item that is not shown and an item without a text both give an empty string, so a
        // comparison with a real value fails for either.
        QQuickItem *item = shown(objectName);
        return item ? item->property("text").toString() : QString();
    }

    int dashboardRequests(const QString &shopId)
    {
        // Counts the whole log for this exact path, so the first load is included. Tests that look
        // for a reload take the count beforehand and compare.
        int count = 0;
        for (const DevRequest &request : env.server().server().requestLog())
            count += request.path == QStringLiteral("/dashboard/") + shopId ? 1 : 0;
        return count;
    }

    DashboardDataCubit &data() const { return *sl<DashboardDataCubit>(); }

    // Back to the home tab with nothing pushed, its statistics loaded.
    void backHome()
    {
        // Pushed screens go first, then the tab: popping alone would leave the frame on whichever
        // tab the last step selected.
        while (env.router().canPop())
            env.router().pop();
        if (shell->selectedTab() != DashboardTabs::home)
            shell->selectTab(DashboardTabs::home);
        // Both conditions are needed: coming home can start a reload, and a request count taken by
        // the caller is a sound baseline only once that load has ended.
        ASSERT_TRUE(TestWait::until([&] {
            return data().state().kind == DashboardDataState::Kind::loaded &&
                   shown(QStringLiteral("dashboardContent"));
        }));
    }

    // Declared before scene, so it is destroyed after it: the service and the router outlive the
    // window that uses them.
    AuthUiEnvironment env;
    std::unique_ptr<KitScene> scene;
    DashboardShell *shell = nullptr;
};

TEST_F(DashboardHomeTabTest, ShowsTheShopsFiguresAndTheBellOpensNotificationsWithoutAReload)
{
    open(400, 800);
    // A copy, not a reference, so the expected figures stay those of the first load even if the
    // state is replaced later.
    const DashboardStats stats = *data().state().stats;
    // The analytics card opens on the week, hence the weekly amount.
    EXPECT_EQ(textOf(QStringLiteral("analyticsRevenue")),
              DashboardAmounts::formatValue(stats.revenue.weeklyAmount));
    EXPECT_EQ(textOf(QStringLiteral("homeShopSelectorName")), "Annapurna Kirana Store");
    // Stat cards belong to the two-column layout only.
    EXPECT_EQ(shown(QStringLiteral("statCardsGrid")), nullptr);

    // Taken after the first load has finished, so any later rise can only come from returning to
    // the tab.
    const int requests = dashboardRequests(QStringLiteral("1"));
    click(QStringLiteral("dashboardBell"));
    ASSERT_TRUE(
        TestWait::until([&] { return env.router().currentLocation() == "/notifications"; }));
    env.router().pop();
    // Gives a wrongly started reload time to reach the log; comparing at once would pass before
    // the request had been sent.
    TestWait::quietWindow();
    EXPECT_EQ(dashboardRequests(QStringLiteral("1")), requests);
}

TEST_F(DashboardHomeTabTest, TheHeaderAndTheWeekChartShowTheShopsDayWhateverTheComputersZone)
{
    struct Case
    {
        QDateTime utc;
        const char *date;
        const char *greeting;
        const char *weekday; // the bar the week chart marks
    };
    // The shop's clock runs 5 h 30 min ahead of UTC. In the second case 12:00 becomes 17:30 on the
    // same Thursday, already evening for the greeting, so the date does not move.
    const Case cases[] = {
        // 03:54 on Friday in the shop, still Thursday evening on a computer on UTC.
        {QDateTime(QDate(2026, 12, 17), QTime(22, 24), Qt::UTC), "Fri, 18 Dec 2026", "Good morning",
         "Fri"},
        {QDateTime(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC), "Thu, 17 Dec 2026", "Good evening",
         "Thu"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date);
        // Set before open(), so the page is built and its figures are loaded under this time, and
        // kept in scope until the scene is gone.
        const ShopTimeAt at(c.utc);
        open(1280, 720);
        EXPECT_EQ(textOf(QStringLiteral("dashboardDate")), QLatin1String(c.date));
        EXPECT_TRUE(textOf(QStringLiteral("dashboardGreeting")).startsWith(c.greeting))
            << textOf(QStringLiteral("dashboardGreeting")).toStdString();
        // The week's bars are named by their weekday; the shop's day is the one marked.
        int marked = -1;
        // The position of the matching label in the list is the bar's index, which is what
        // activeIndex is compared with; -1 means no label matched.
        const auto &week = data().state().stats->charts.weeklySales;
        for (int i = 0; i < week.size(); ++i)
            if (week.at(i).label.startsWith(QLatin1String(c.weekday)))
                marked = i;
        ASSERT_GE(marked, 0);
        QQuickItem *chart = shown(QStringLiteral("analyticsBarChart"));
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->property("activeIndex").toInt(), marked);
        // open() would otherwise build the next window before the assignment destroyed this one,
        // leaving two dashboards alive together.
        scene.reset();
    }
}

TEST_F(DashboardHomeTabTest, TheNarrowHeaderShowsTheWholeDateInEitherLanguage)
{
    LanguageCubit language;
    AppLanguage::instance().follow(&language);
    // Locals are destroyed in reverse order, so the guard detaches AppLanguage before language
    // goes away, also when an ASSERT returns early.
    const auto unfollow = qScopeGuard([] { AppLanguage::instance().follow(nullptr); });
    open(400, 800);
    // Hindi comes first so that the test ends with English shown.
    for (const char *code : {"hi", "en"}) {
        SCOPED_TRACE(code);
        language.setLanguage(QString::fromLatin1(code));
        ASSERT_TRUE(TestWait::until(
            [&] { return AppLanguage::currentCode() == QString::fromLatin1(code); }));
        QQuickItem *header = shown(QStringLiteral("dashboardHeader"));
        QQuickItem *date = shown(QStringLiteral("dashboardDateChip"));
        ASSERT_TRUE(header && date);
        // The chip is laid out again after the language changes, so its place is polled. Its right
        // edge must stay 16 px inside the header: in a header 400 px wide, at 384 or less.
        ASSERT_TRUE(TestWait::until([&] {
            const QRectF inHeader = date->mapRectToItem(header, date->boundingRect());
            return inHeader.left() >= 0 && inHeader.right() <= header->width() - 16;
        })) << date->mapRectToItem(header, date->boundingRect()).right()
            << " of " << header->width();
        // The date must not gain its room by pushing out the shop chip.
        EXPECT_TRUE(shown(QStringLiteral("dashboardShopChip")));
    }
}

TEST_F(DashboardHomeTabTest, EachQuickActionOpensItsScreen)
{
    open(400, 800);
    // tab is checked only when location is empty, and reloadsOnReturn only when a screen was
    // pushed.
    struct Case
    {
        const char *button;
        const char *location; // the screen pushed, or "" for a tab of the frame
        int tab;
        bool reloadsOnReturn;
    };
    const Case cases[] = {
        {"quickActionNewSale", "", DashboardTabs::pos, false},
        {"quickActionAddProduct", "/add-product", DashboardTabs::home, false},
        {"quickActionViewOrders", "/delivery-orders", DashboardTabs::home, true},
        {"quickActionLowStock", "", DashboardTabs::products, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        backHome();
        const int requests = dashboardRequests(QStringLiteral("1"));
        click(QString::fromLatin1(c.button));
        // Looks at the first character: an empty location means the action switches a tab, so
        // there is nothing to pop.
        if (*c.location) {
            ASSERT_TRUE(TestWait::until(
                [&] { return env.router().currentLocation() == QLatin1String(c.location); }));
            env.router().pop();
            if (c.reloadsOnReturn) {
                EXPECT_TRUE(TestWait::until(
                    [&] { return dashboardRequests(QStringLiteral("1")) > requests; }));
            } else {
                TestWait::quietWindow();
                EXPECT_EQ(dashboardRequests(QStringLiteral("1")), requests);
            }
        } else {
            ASSERT_TRUE(TestWait::until([&] { return shell->selectedTab() == c.tab; }));
        }
    }
    // The low-stock shortcut opened the products tab on low stock and closed the load gate.
    backHome();
    click(QStringLiteral("quickActionLowStock"));
    ASSERT_TRUE(TestWait::until(
        [&] { return env.router().location() == QStringLiteral("/dashboard?tab=products"); }));
    EXPECT_FALSE(data().isLoadEnabled());
}

TEST_F(DashboardHomeTabTest, PeriodSwitchShowsThatPeriodAndTheSellingListsReloadOnReturn)
{
    open(1280, 720);
    const DashboardStats stats = *data().state().stats;
    ASSERT_NE(shown(QStringLiteral("statCardsGrid")), nullptr);
    EXPECT_EQ(textOf(QStringLiteral("statCardSalesValue")),
              DashboardAmounts::formatCurrency(stats.revenue.todayAmount));

    QQuickItem *chart = shown(QStringLiteral("analyticsBarChart"));
    ASSERT_NE(chart, nullptr);
    // The month comes first because the card opens on the week: every click then changes the
    // period, and the last returns to where it began.
    const struct
    {
        const char *chip;
        double revenue;
        qsizetype points;
    } periods[] = {
        {"analyticsPeriod_2", stats.revenue.monthlyAmount, stats.charts.monthlySales.size()},
        {"analyticsPeriod_0", stats.revenue.todayAmount, stats.charts.hourlySales.size()},
        {"analyticsPeriod_1", stats.revenue.weeklyAmount, stats.charts.weeklySales.size()}};
    for (const auto &period : periods) {
        SCOPED_TRACE(period.chip);
        click(QString::fromLatin1(period.chip));
        ASSERT_TRUE(TestWait::until([&] {
            return textOf(QStringLiteral("analyticsRevenue")) ==
                   DashboardAmounts::formatValue(period.revenue);
        }));
        // The same chart item serves all periods, so only its values are read again; their number
        // must match that period's series.
        EXPECT_EQ(chart->property("values").value<QList<double>>().size(), period.points);
    }

    const int requests = dashboardRequests(QStringLiteral("1"));
    click(QStringLiteral("topProductsCardSeeAll"));
    ASSERT_TRUE(TestWait::until([&] {
        return env.router().currentLocation() == QStringLiteral("/selling-list?type=top");
    }));
    env.router().pop();
    ASSERT_TRUE(TestWait::until([&] { return dashboardRequests(QStringLiteral("1")) > requests; }));
}

TEST_F(DashboardHomeTabTest, ChoosingAnotherShopShowsThatShop)
{
    open(1280, 720);
    // The session knows one shop; the sidebar's selector lists all of the owner's shops.
    click(QStringLiteral("shopSelector"));
    click(QStringLiteral("shopSelectorEntry_2"));
    ASSERT_TRUE(TestWait::until([&] { return sl<DashboardFilterCubit>()->shopId() == "2"; }));
    ASSERT_TRUE(
        TestWait::until([&] { return data().state().kind == DashboardDataState::Kind::loaded; }));
    ASSERT_TRUE(TestWait::until([&] {
        return textOf(QStringLiteral("homeShopSelectorName")) == "Annapurna Mart Baner";
    })) << textOf(QStringLiteral("homeShopSelectorName")).toStdString();
    EXPECT_GE(dashboardRequests(QStringLiteral("2")), 1);
    // Read again after the switch, because the state now holds the second shop's figures.
    const DashboardStats stats = *data().state().stats;
    EXPECT_EQ(textOf(QStringLiteral("statCardSalesValue")),
              DashboardAmounts::formatCurrency(stats.revenue.todayAmount));
    // The session's user follows the choice.
    ASSERT_TRUE(TestWait::until([&] {
        // The session is optional and is updated separately from the filter, so it is checked
        // before use and awaited.
        return env.session().state().session &&
               env.session().state().session->user.shopId == QStringLiteral("2");
    }));
}

// A pull on the list reloads the figures, and an indicator turns until they are in.
TEST_F(DashboardHomeTabTest, APullReloadsWithAnIndicatorUntilTheFiguresAreIn)
{
    open(400, 800);
    const int requests = dashboardRequests(QStringLiteral("1"));
    // The answer is held back 1.5 s so that the indicator stays up long enough to be seen.
    env.server().server().injectFault(QStringLiteral("/dashboard/1"), Fault{.delayMs = 1500});
    EXPECT_EQ(shown(QStringLiteral("dashboardPullRefreshing")), nullptr);
    QQuickItem *list = shown(QStringLiteral("dashboardHomeScroll"));
    ASSERT_NE(list, nullptr);
    const QPoint start = list->mapToScene(QPointF(list->width() / 2, 120)).toPoint();
    QTest::mousePress(scene->window(), Qt::LeftButton, {}, start);
    QPoint at = start;
    // A finger's pace, 16 ms a step: the list times the events by their own timestamps.
    for (int step = 1; step <= 12; ++step) {
        // Twelve steps of 20 px drag 240 px down, from 120 to 360 px below the list's top, in
        // about 192 ms.
        at = start + QPoint(0, step * 20);
        QTest::mouseMove(scene->window(), at, 16);
    }
    QTest::mouseRelease(scene->window(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("dashboardPullRefreshing")));
    EXPECT_TRUE(TestWait::until(
        [&] { return shown(QStringLiteral("dashboardPullRefreshing")) == nullptr; }));
    EXPECT_TRUE(shown(QStringLiteral("dashboardContent")));
    EXPECT_GT(dashboardRequests(QStringLiteral("1")), requests);
}

TEST_F(DashboardHomeTabTest, AFailedReloadKeepsTheFiguresUnderABannerAndAFirstLoadShowsTheErrorPage)
{
    open(400, 800);
    const QString revenue = textOf(QStringLiteral("analyticsRevenue"));
    // With times at -1 the fault stays until clearFaults(), so a repeated request fails too.
    env.server().server().injectFault(QStringLiteral("/dashboard/1"),
                                      Fault{.status = 500, .times = -1});
    data().startRefresh();
    ASSERT_TRUE(scene->waitShown(QStringLiteral("dashboardErrorBanner")));
    EXPECT_EQ(textOf(QStringLiteral("analyticsRevenue")), revenue);
    env.server().server().clearFaults();

    // Another shop whose first load fails: the error page, never a zero dashboard.
    env.server().server().injectFault(QStringLiteral("/dashboard/2"),
                                      Fault{.status = 500, .times = -1});
    // Set on the filter directly, without the selector, which is enough to make the dashboard load
    // the other shop.
    sl<DashboardFilterCubit>()->setShopId(QStringLiteral("2"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("dashboardErrorPage")));
    // The first shop's figures must not stay up under the second shop's name.
    EXPECT_EQ(shown(QStringLiteral("dashboardContent")), nullptr);
    EXPECT_EQ(textOf(QStringLiteral("dashboardErrorMessage")), "Failed to load dashboard data");
    env.server().server().clearFaults();
    click(QStringLiteral("dashboardTryAgain"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("dashboardContent")));
    EXPECT_FALSE(shown(QStringLiteral("dashboardErrorBanner")));
}

} // namespace
