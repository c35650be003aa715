// The dashboard frame in a window, signed in as the demo owner against the in-process stand-in
// service: both width classes, every tab, the sign-out and the exit questions.
#include "core/di/service_registry.h"
#include "core/router/app_router.h"
#include "core/router/dashboard_tabs.h"
#include "core/session/auth_status_cubit.h"
#include "core/session/dashboard_filter_cubit.h"
#include "feature_registrations.h"
#include "features/dashboard/presentation/shell/dashboard_shell.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct ShellSize
{
    int width;
    int height;
    bool wide;
};

// Test listings name the case by this instead of its bytes.
void PrintTo(const ShellSize &c, std::ostream *os)
{
    *os << c.width << 'x' << c.height;
}

class DashboardShellPageTest : public ::testing::Test
{
protected:
    // Signs the owner in (the router moves to the dashboard) and shows the page alone.
    void open(ShellSize size, const QString &location = QStringLiteral("/dashboard"))
    {
        ASSERT_TRUE(env.signInDemoOwner());
        env.router().go(location);
        const int tab = DashboardTabs::indexForQuery(
            RouteState::fromLocation(location).queryValue(QStringLiteral("tab")));
        scene = std::make_unique<KitScene>(
            QStringLiteral("DashboardPage { anchors.fill: parent; initialTab: %1 }").arg(tab),
            size.width, size.height);
        ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
        ASSERT_TRUE(TestWait::until([&] { return shown(QStringLiteral("dashboardPage")); }));
        page = shown(QStringLiteral("dashboardPage"));
        shell = page->findChild<DashboardShell *>();
        ASSERT_NE(shell, nullptr);
        // The first tab's page is built and shown.
        ASSERT_TRUE(TestWait::until([&] { return tabPage(tab) && tabSlot(tab)->isVisible(); }));
    }

    void TearDown() override
    {
        if (scene) {
            EXPECT_EQ(scene->warnings(), QString());
        }
        scene.reset();
    }

    QQuickItem *shown(const QString &objectName) const { return scene->shown(objectName); }

    void click(const QString &objectName) const
    {
        ASSERT_TRUE(scene->waitShown(objectName)) << objectName.toStdString();
        scene->click(shown(objectName));
    }

    // The menu drawer has slid fully open.
    bool waitDrawerOpen() const
    {
        return TestWait::until([&] {
            const auto popups = scene->window()->findChildren<QObject *>();
            return std::any_of(popups.cbegin(), popups.cend(), [](const QObject *object) {
                return object->inherits("QQuickDrawer") && object->property("opened").toBool();
            });
        });
    }

    QQuickItem *tabSlot(int tab) const
    {
        return scene->find(QStringLiteral("dashboardTab_%1").arg(tab));
    }

    // The page a tab slot holds, or null while the tab is not built.
    QObject *tabPage(int tab) const
    {
        QQuickItem *slot = tabSlot(tab);
        return slot ? slot->property("page").value<QQuickItem *>() : nullptr;
    }

    AuthUiEnvironment env;
    AnimationsOff animations; // the drawer is open once it shows
    std::unique_ptr<KitScene> scene;
    QQuickItem *page = nullptr;
    DashboardShell *shell = nullptr;
};

class DashboardShellWidthTest : public DashboardShellPageTest,
                                public ::testing::WithParamInterface<ShellSize>
{
};

TEST_P(DashboardShellWidthTest, WideWindowsShowTheSidebarAndNarrowOnesTheBottomBar)
{
    const ShellSize size = GetParam();
    open(size, QStringLiteral("/dashboard?tab=helpSupport"));
    EXPECT_EQ(shown(QStringLiteral("sidebarCollapseButton")) != nullptr, size.wide);
    EXPECT_EQ(shown(QStringLiteral("dashboardBottomBar")) != nullptr, !size.wide);
    // Only the route's tab is built.
    for (int tab = 0; tab < DashboardTabs::tabCount; ++tab)
        EXPECT_EQ(tabPage(tab) != nullptr, tab == DashboardTabs::helpSupport) << tab;
    EXPECT_TRUE(tabSlot(DashboardTabs::helpSupport)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Sizes, DashboardShellWidthTest,
                         ::testing::Values(ShellSize{1280, 720, true}, ShellSize{400, 800, false}),
                         [](const auto &info) { return info.param.wide ? "Wide" : "Narrow"; });

TEST_F(DashboardShellPageTest, EveryTabOpensWithoutAWarningAndVisitedTabsStayBuilt)
{
    open({1280, 720, true});
    QList<QObject *> builtPages(DashboardTabs::tabCount, nullptr);

    for (int tab = DashboardTabs::tabCount - 1; tab >= 0; --tab) {
        SCOPED_TRACE(tab);
        shell->selectTab(tab);
        ASSERT_TRUE(TestWait::until([&] { return tabPage(tab) && tabSlot(tab)->isVisible(); }))
            << scene->warnings().toStdString();
        builtPages[tab] = tabPage(tab);
        TestWait::quietWindow();
        EXPECT_EQ(scene->warnings(), QString());
    }
    // Back on a visited tab: the same page, nothing rebuilt; the others are hidden.
    shell->selectTab(DashboardTabs::helpSupport);
    ASSERT_TRUE(TestWait::until([&] { return tabSlot(DashboardTabs::helpSupport)->isVisible(); }));
    for (int tab = 0; tab < DashboardTabs::tabCount; ++tab) {
        EXPECT_EQ(tabPage(tab), builtPages[tab]) << tab;
        EXPECT_EQ(tabSlot(tab)->isVisible(), tab == DashboardTabs::helpSupport) << tab;
    }
    EXPECT_EQ(env.router().location(), QStringLiteral("/dashboard?tab=helpSupport"));
    // The help page is built inside the dashboard without its back button; pages that are not
    // part of the program yet show the placeholder in their place.
    EXPECT_EQ(builtPages[DashboardTabs::helpSupport]->property("showBackButton"), QVariant(false));
    EXPECT_EQ(builtPages[DashboardTabs::pos]->objectName(), QStringLiteral("posPage"));
    EXPECT_EQ(builtPages[DashboardTabs::customers]->objectName(), QStringLiteral("customersPage"));
    EXPECT_EQ(builtPages[DashboardTabs::creditUdhaar]->objectName(), QStringLiteral("creditPage"));
    EXPECT_EQ(builtPages[DashboardTabs::invoices]->objectName(), QStringLiteral("invoicesPage"));
    EXPECT_EQ(builtPages[DashboardTabs::purchases]->objectName(), QStringLiteral("purchasesPage"));
    EXPECT_EQ(builtPages[DashboardTabs::stockTransfer]->objectName(),
              QStringLiteral("stockTransferPage"));
    EXPECT_EQ(builtPages[DashboardTabs::stockReceived]->objectName(),
              QStringLiteral("stockReceivedPage"));
}

TEST_F(DashboardShellPageTest, AShopChangeDropsTheHiddenTabsPagesAndKeepsTheVisibleOne)
{
    open({1280, 720, true}, QStringLiteral("/dashboard?tab=helpSupport"));
    for (int tab :
         {DashboardTabs::purchases, DashboardTabs::invoices, DashboardTabs::helpSupport}) {
        shell->selectTab(tab);
        ASSERT_TRUE(TestWait::until([&] { return tabPage(tab) && tabSlot(tab)->isVisible(); }));
    }
    QObject *helpPage = tabPage(DashboardTabs::helpSupport);

    sl<DashboardFilterCubit>()->setShop(QStringLiteral("another-shop"));
    ASSERT_TRUE(TestWait::until(
        [&] { return !tabPage(DashboardTabs::purchases) && !tabPage(DashboardTabs::invoices); }));
    EXPECT_EQ(tabPage(DashboardTabs::helpSupport), helpPage);
    EXPECT_TRUE(tabSlot(DashboardTabs::helpSupport)->isVisible());

    // A dropped tab is built again when it is chosen.
    shell->selectTab(DashboardTabs::invoices);
    EXPECT_TRUE(TestWait::until([&] {
        return tabPage(DashboardTabs::invoices) && tabSlot(DashboardTabs::invoices)->isVisible();
    }));
    EXPECT_EQ(tabPage(DashboardTabs::purchases), nullptr);
}

TEST_F(DashboardShellPageTest, TheBottomBarAndTheDrawerSwitchTabsOnNarrowWindows)
{
    open({400, 800, false});
    click(QStringLiteral("bottomNav_2"));
    ASSERT_TRUE(TestWait::until([&] { return tabSlot(DashboardTabs::products)->isVisible(); }));
    EXPECT_EQ(env.router().location(), QStringLiteral("/dashboard?tab=products"));

    // The home tab's menu button asks for the drawer; its entries choose tabs.
    shell->openDrawer();
    ASSERT_TRUE(waitDrawerOpen());
    click(QStringLiteral("navEntry_Purchases"));
    ASSERT_TRUE(TestWait::until([&] { return tabSlot(DashboardTabs::purchases)->isVisible(); }));
    EXPECT_TRUE(scene->waitGone(QStringLiteral("navEntry_Purchases")));

    // Growing the window swaps the bars for the sidebar and keeps the tabs as they were.
    QObject *purchasesPage = tabPage(DashboardTabs::purchases);
    scene->window()->resize(1280, 720);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("sidebarCollapseButton")));
    EXPECT_TRUE(scene->waitGone(QStringLiteral("dashboardBottomBar")));
    EXPECT_TRUE(tabSlot(DashboardTabs::purchases)->isVisible());
    EXPECT_EQ(tabPage(DashboardTabs::purchases), purchasesPage);
    EXPECT_NE(tabPage(DashboardTabs::products), nullptr);
}

// At 800x600 the bottom bar floats over the customers' cards: a tap on each of its entries
// selects the entry's tab and reaches nothing under the bar (a card would open its customer).
TEST_F(DashboardShellPageTest, ATapOnABottomBarEntryIsTheBarsAlone)
{
    open({800, 600, false}, QStringLiteral("/dashboard?tab=customers"));
    int entriesOverACard = 0;
    for (const int tab : {DashboardTabs::home, DashboardTabs::pos, DashboardTabs::products,
                          DashboardTabs::customers, DashboardTabs::profile}) {
        SCOPED_TRACE(tab);
        shell->selectTab(DashboardTabs::customers);
        ASSERT_TRUE(
            TestWait::until([&] { return tabSlot(DashboardTabs::customers)->isVisible(); }));
        ASSERT_TRUE(scene->waitShown(QStringLiteral("customerCard_1")));
        TestWait::quietWindow();
        const QString entryName = QStringLiteral("bottomNav_%1").arg(tab);
        ASSERT_TRUE(scene->waitShown(entryName));
        const QQuickItem *entry = shown(entryName);
        const QPointF centre = entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2));
        std::function<bool(QQuickItem *)> cardAtCentre = [&](QQuickItem *item) {
            if (!item->isVisible())
                return false;
            if (item->objectName().startsWith(QStringLiteral("customerCard_")) &&
                item->contains(item->mapFromScene(centre)))
                return true;
            const auto children = item->childItems();
            return std::any_of(children.cbegin(), children.cend(), cardAtCentre);
        };
        entriesOverACard += cardAtCentre(scene->window()->contentItem());

        click(entryName);
        ASSERT_TRUE(TestWait::until([&] { return tabSlot(tab)->isVisible(); }));
        TestWait::settleQueued();
        EXPECT_EQ(env.router().currentLocation(),
                  tab == DashboardTabs::home
                      ? QStringLiteral("/dashboard")
                      : QStringLiteral("/dashboard?tab=") + DashboardTabs::queryFor(tab))
            << "no page opened from under the bar";
    }
    EXPECT_GT(entriesOverACard, 0) << "the bar lay over no card: the taps showed nothing";
}

TEST_F(DashboardShellPageTest, SignOutAsksFirstAndCancelChangesNothing)
{
    open({1280, 720, true});
    // The menu's Sign Out entry.
    shell->handleMenuSelection(QStringLiteral("SignOut"));
    click(QStringLiteral("signOutDialogDecline"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("signOutDialogConfirm")));
    TestWait::quietWindow();
    EXPECT_TRUE(env.session().state().isAuthenticated());
    EXPECT_EQ(env.router().location(), QStringLiteral("/dashboard"));

    shell->handleMenuSelection(QStringLiteral("SignOut"));
    click(QStringLiteral("signOutDialogConfirm"));
    EXPECT_TRUE(scene->waitGone(QStringLiteral("signOutDialogConfirm")));
    EXPECT_TRUE(TestWait::until([&] { return env.router().location() == "/login"; }));
    EXPECT_FALSE(env.session().state().hasSession());
}

TEST_F(DashboardShellPageTest, BackNeverLeavesTheDashboardAndOnlyYesQuits)
{
    open({400, 800, false}, QStringLiteral("/dashboard?tab=customers"));
    // Qt.quit() is watched here instead of ending the test program.
    QQmlEngine &engine = scene->qml().engine();
    QObject::disconnect(&engine, &QQmlEngine::quit, QCoreApplication::instance(), nullptr);
    QSignalSpy quit(&engine, &QQmlEngine::quit);

    // Escape, then dismissing the question by Escape.
    QTest::keyClick(scene->window(), Qt::Key_Escape);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("exitDialogConfirm")));
    QTest::keyClick(scene->window(), Qt::Key_Escape);
    ASSERT_TRUE(scene->waitGone(QStringLiteral("exitDialogConfirm")));

    // A drawer closed by Escape hands the keys back to the dashboard.
    shell->openDrawer();
    ASSERT_TRUE(waitDrawerOpen());
    QTest::keyClick(scene->window(), Qt::Key_Escape);
    ASSERT_TRUE(scene->waitGone(QStringLiteral("navEntry_Purchases")));
    QTest::keyClick(scene->window(), Qt::Key_Escape);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("exitDialogConfirm")));
    QTest::keyClick(scene->window(), Qt::Key_Escape);
    ASSERT_TRUE(scene->waitGone(QStringLiteral("exitDialogConfirm")));

    // The mouse's back button, then "No".
    const QPoint centre(200, 400);
    QTest::mouseClick(scene->window(), Qt::BackButton, {}, centre);
    click(QStringLiteral("exitDialogDecline"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("exitDialogConfirm")));
    EXPECT_EQ(quit.size(), 0);
    EXPECT_EQ(env.router().location(), QStringLiteral("/dashboard?tab=customers"));
    EXPECT_TRUE(tabSlot(DashboardTabs::customers)->isVisible());

    QTest::keyClick(scene->window(), Qt::Key_Back);
    click(QStringLiteral("exitDialogConfirm"));
    EXPECT_TRUE(TestWait::until([&] { return quit.size() == 1; }));
}

} // namespace
