/*
 * Builds the dashboard's navigation views in small QML scenes, operates them with clicks and
 * property changes, and checks what they show and which signals they send. The scene texts collect
 * emitted signals in a "taps" list on the window, which the tests read back as strings such as
 * "tab:3" or "menu:Invoices". The fixture registers a shop list cubit over a repository double, so
 * a test that wants shops has to fill the static list before it builds its scene. Language,
 * connection status and service registry are shared by the whole process, so the fixture resets
 * the registry and detaches the language around each test.
 */
#include "core/di/service_registry.h"
#include "core/localization/app_language.h"
#include "core/localization/language_test_support.h"
#include "core/network/connection_status.h"
#include "features/shops/presentation/cubits/shop_listing_cubit.h"
#include "features/shops/shops_repository_double.h"
#include "platform/testing/test_wait.h"
#include "ui/kit/kit_scene.h"

#include <QColor>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The shop list of the headers' shop selectors (empty unless a test fills it).
class NavigationViewShops : public ShopsRepositoryDouble
{
public:
    // Static because the repository is created inside the registry's factory, where a test has no
    // handle on it. It outlives a test, so SetUp clears it.
    static inline QList<Shop> listed;

    QCoro::Task<Either<Failure, QList<Shop>>> getShops() override
    {
        // Nothing is awaited, so the answer is ready as soon as the call is made, and it is never
        // a failure.
        co_return Either<Failure, QList<Shop>>::right(listed);
    }
};

// The scene plays the sidebar's owner: its handlers carry out the collapse and the change of tab
// that the signals ask for. A menu signal is only recorded and leaves selectedTab alone.
const QString sidebarScene = QStringLiteral(R"(
    property var taps: []
    DashboardPersistentSidebar {
        id: sidebar
        objectName: "sidebar"
        height: parent.height
        selectedTab: 0
        onCollapseToggled: collapsed = !collapsed
        onTabSelected: index => { taps.push("tab:" + index); selectedTab = index }
        onMenuSelected: id => taps.push("menu:" + id)
    }
)");

// openWhenEmitted starts as true, so reading false later proves that the handler ran and that the
// drawer was no longer open at that moment. selectedTab stays 11 throughout, as no handler changes
// it.
const QString drawerScene = QStringLiteral(R"(
    property var taps: []
    property bool openWhenEmitted: true
    AppNavigationDrawer {
        id: drawer
        objectName: "drawer"
        selectedTab: 11
        onMenuSelected: id => { taps.push("menu:" + id); openWhenEmitted = drawer.opened }
    }
)");

// Starts on tab 3 and follows each tap, so the bar's active item can be checked straight after a
// click.
const QString bottomBarScene = QStringLiteral(R"(
    property var taps: []
    DashboardBottomNavBar {
        objectName: "bottomBar"
        width: parent.width
        anchors.bottom: parent.bottom
        selectedTab: 3
        onTabSelected: index => { taps.push("tab:" + index); selectedTab = index }
    }
)");

// Returns the whole history since the scene was built, oldest first; nothing clears it between
// taps.
QStringList tapsOf(const KitScene &scene)
{
    return scene.window()->property("taps").toStringList();
}

// Accepts null, so a missing item counts as not shown. Only the item's own opacity is looked at,
// not that of its parents, and an item scrolled out of view still counts as shown.
bool shownOnScreen(QQuickItem *item)
{
    return item && item->isVisible() && item->opacity() > 0;
}

} // namespace

class NavigationViewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        language_test_support::startWithEmptySettings();
        NavigationViewShops::listed.clear();
        // Emptied before registering, so that a cubit made for an earlier test, with that test's
        // shops, is not handed out again.
        ServiceRegistry::instance().resetForTesting();
        ServiceRegistry::instance().registerSingleton<ShopListingCubit>([] {
            return std::make_shared<ShopListingCubit>(std::make_shared<NavigationViewShops>());
        });
    }
    void TearDown() override
    {
        // The shared AppLanguage must let go of the cubit before the next line destroys it. The
        // call is also made by tests that never switched the language.
        AppLanguage::instance().follow(nullptr);
        m_language.reset();
        ServiceRegistry::instance().resetForTesting();
        language_test_support::finishLanguageWrites();
    }

    // Usable before or after a scene is built. The failed assertion inside would leave only this
    // helper, not the test that called it.
    void showHindi()
    {
        m_language = std::make_unique<LanguageCubit>();
        AppLanguage::instance().follow(m_language.get());
        m_language->setLanguage(QStringLiteral("hi"));
        ASSERT_TRUE(TestWait::until([] { return AppLanguage::currentCode() == u"hi"; }));
    }

    // Empty until showHindi() makes it, and held here because AppLanguage goes on following it
    // until TearDown.
    std::unique_ptr<LanguageCubit> m_language;
};

// The headers' pill shows what the client's calls found, and nothing before a call has ended.
TEST_F(NavigationViewsTest, TheStatusPillSaysWhatTheLastCallFound)
{
    KitScene scene(QStringLiteral("NavOnlinePill {}"), 200, 60);
    ASSERT_NE(scene.window(), nullptr) << scene.warnings().toStdString();
    ConnectionStatus &status = ConnectionStatus::instance();
    const auto pill = [&] { return scene.text(QStringLiteral("navOnlinePillText")); };
    // The status belongs to the process, and an earlier test may already have noted a call. The
    // hidden pill can therefore be checked only while the state is still unknown.
    if (status.state() == ConnectionStatus::State::Unknown) {
        EXPECT_EQ(scene.shown(QStringLiteral("navOnlinePill")), nullptr);
    }

    status.noteNoAnswer();
    EXPECT_TRUE(TestWait::until([&] { return pill() == QStringLiteral("Offline"); }));
    status.noteAnswer();
    EXPECT_TRUE(TestWait::until([&] { return pill() == QStringLiteral("Online"); }));
    // Back to offline first, so that the switch to Hindi has to change a text already on the open
    // pill, without a new call result.
    status.noteNoAnswer();
    showHindi();
    EXPECT_TRUE(TestWait::until([&] { return pill() == QStringLiteral("ऑफ़लाइन"); }));
    EXPECT_EQ(scene.warnings(), QString());
}

TEST_F(NavigationViewsTest, CollapsingTheSidebarHidesHeadingsTitlesAndHeaderRowsButKeepsEntries)
{
    KitScene scene(sidebarScene, 1280, 900);
    ASSERT_NE(scene.window(), nullptr) << scene.warnings().toStdString();
    QQuickItem *sidebar = scene.find(QStringLiteral("sidebar"));
    ASSERT_NE(sidebar, nullptr);
    // Listed from top to bottom as the sidebar shows them; the position check below relies on this
    // order, and the 15 ids also give the expected number of titles.
    const QStringList ids = {
        "Dashboard", "SellItems",       "Products",          "Customers",    "ProfileSettings",
        "Purchases", "DeliveryOrders",  "StockTransfer",     "CreditUdhaar", "Invoices",
        "Reports",   "ShopsManagement", "SellersManagement", "HelpSupport",  "SignOut"};
    const QStringList headings = {"nav_overview", "nav_sales_inventory", "nav_finance",
                                  "nav_management", "nav_support"};

    for (const bool collapsed : {false, true}) {
        SCOPED_TRACE(collapsed ? "collapsed" : "expanded");
        if (collapsed)
            scene.click(scene.find(QStringLiteral("sidebarCollapseButton")));
        // Waiting for the exact end width, 300 expanded or 76 collapsed, also waits out any
        // movement between them, so the visibility checks see the final state.
        ASSERT_TRUE(TestWait::until([&] { return sidebar->width() == (collapsed ? 76 : 300); }));
        for (const QString &heading : headings) {
            EXPECT_EQ(shownOnScreen(scene.find(QStringLiteral("navHeading_") + heading)),
                      !collapsed)
                << heading.toStdString();
        }
        const auto titles = scene.findAll(QStringLiteral("navEntryTitle"));
        // The count is the same in both states: collapsing must hide the titles, not remove them
        // from the scene.
        EXPECT_EQ(titles.size(), ids.size());
        for (QQuickItem *title : titles)
            EXPECT_EQ(shownOnScreen(title), !collapsed)
                << title->property("text").toString().toStdString();
        for (const char *row : {"sidebarBrandRow", "sidebarUserRow", "shopSelector"})
            EXPECT_EQ(shownOnScreen(scene.find(QString::fromLatin1(row))), !collapsed) << row;
        // Every entry stays, in the same order from top to bottom.
        double lastY = -1;
        // Starting from -1 lets the first entry sit at 0. Each later one must lie strictly lower,
        // so two entries at the same height fail.
        for (const QString &id : ids) {
            QQuickItem *entry = scene.find(QStringLiteral("navEntry_") + id);
            ASSERT_TRUE(shownOnScreen(entry)) << id.toStdString();
            const double y = entry->mapToScene(QPointF()).y();
            EXPECT_GT(y, lastY) << id.toStdString();
            lastY = y;
        }
    }
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
}

TEST_F(NavigationViewsTest, SidebarEntriesEmitTheirTabOrIdAndHighlightTheRightEntry)
{
    KitScene scene(sidebarScene, 1280, 900);
    ASSERT_NE(scene.window(), nullptr) << scene.warnings().toStdString();
    QQuickItem *sidebar = scene.find(QStringLiteral("sidebar"));

    // Pairs each click with the signal expected and the entry that becomes active. Customers,
    // ProfileSettings and SellItems report a tab index, the other three a menu id.
    const struct
    {
        const char *entry;
        const char *emitted;
        const char *activeItem;
    } cases[] = {
        {"Customers", "tab:3", "Customers"},
        {"ProfileSettings", "tab:5", "ProfileSettings"},
        {"SellItems", "tab:1", "SellItems"},
        {"Invoices", "menu:Invoices", "Invoices"},
        {"HelpSupport", "menu:HelpSupport", "HelpSupport"},
        {"SignOut", "menu:SignOut", "SignOut"},
    };
    QStringList expected;
    for (const auto &c : cases) {
        QQuickItem *entry = scene.find(QStringLiteral("navEntry_") + QString::fromLatin1(c.entry));
        ASSERT_NE(entry, nullptr) << c.entry;
        // The entry is brought into view first, because a click goes to a position in the window
        // and lower entries may lie outside it.
        scene.scrollTo(entry);
        scene.click(entry);
        expected.append(QString::fromLatin1(c.emitted));
        // The full history is compared, so a signal sent twice or one too many fails as well as a
        // wrong one.
        EXPECT_EQ(tapsOf(scene), expected) << c.entry;
        EXPECT_EQ(sidebar->property("activeItem").toString(), QString::fromLatin1(c.activeItem));
    }
    // Sign Out stays highlighted; the primary tab of the visible tab is highlighted by index.
    EXPECT_TRUE(scene.find(QStringLiteral("navEntry_SignOut"))->property("highlighted").toBool());
    // SellItems was the last case to set a tab, leaving selectedTab at 1, so it is highlighted
    // together with SignOut. Invoices was active two clicks earlier and must have lost its
    // highlight.
    EXPECT_TRUE(scene.find(QStringLiteral("navEntry_SellItems"))->property("highlighted").toBool());
    EXPECT_FALSE(scene.find(QStringLiteral("navEntry_Invoices"))->property("highlighted").toBool());

    // Another visible tab takes the highlight back to its own entry.
    sidebar->setProperty("selectedTab", 10);
    // The tab is set from outside here, without a click: index 10 has to lead to CreditUdhaar and
    // replace the SignOut left by the last click.
    EXPECT_EQ(sidebar->property("activeItem").toString(), QStringLiteral("CreditUdhaar"));
    EXPECT_TRUE(
        scene.find(QStringLiteral("navEntry_CreditUdhaar"))->property("highlighted").toBool());
    EXPECT_FALSE(scene.find(QStringLiteral("navEntry_SignOut"))->property("highlighted").toBool());

    // Entries carry their own accent colours; Sign Out the theme's error colour.
    EXPECT_EQ(scene.find(QStringLiteral("navEntry_SellItems"))->property("accent").value<QColor>(),
              QColor(0x10, 0xB9, 0x81));
    EXPECT_EQ(scene.find(QStringLiteral("navEntry_Customers"))->property("accent").value<QColor>(),
              QColor(0x06, 0xB6, 0xD4));
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
}

TEST_F(NavigationViewsTest, DrawerHighlightsTheVisibleTabClosesThenEmitsTheTappedId)
{
    KitScene scene(drawerScene, 400, 800);
    ASSERT_NE(scene.window(), nullptr) << scene.warnings().toStdString();
    QObject *drawer = scene.window()->findChild<QObject *>(QStringLiteral("drawer"));
    ASSERT_NE(drawer, nullptr);

    // The drawer is opened anew for each id, which shows that the choice of one round does not
    // carry over into the next.
    for (const char *tapped : {"Invoices", "Purchases", "SignOut"}) {
        SCOPED_TRACE(tapped);
        QMetaObject::invokeMethod(drawer, "open");
        ASSERT_TRUE(TestWait::until([&] { return drawer->property("opened").toBool(); }));
        EXPECT_EQ(drawer->property("width").toDouble(), 328);
        // Each opening highlights the visible tab's entry again (tab 11: invoices).
        EXPECT_EQ(drawer->property("activeItem").toString(), QStringLiteral("Invoices"));
        EXPECT_TRUE(
            scene.find(QStringLiteral("navEntry_Invoices"))->property("highlighted").toBool());
        // This matters most in the third round, as Purchases was the entry tapped in the second.
        EXPECT_FALSE(
            scene.find(QStringLiteral("navEntry_Purchases"))->property("highlighted").toBool());

        QQuickItem *entry = scene.find(QStringLiteral("navEntry_") + QString::fromLatin1(tapped));
        ASSERT_NE(entry, nullptr);
        scene.scrollTo(entry);
        scene.click(entry);
        EXPECT_EQ(tapsOf(scene).last(), QStringLiteral("menu:") + QString::fromLatin1(tapped));
        // Checks the order of events: the value was taken inside the handler, so the drawer had
        // stopped being open before the signal went out.
        EXPECT_FALSE(scene.window()->property("openWhenEmitted").toBool());
        // Being no longer opened comes before being gone from the window, so the next round waits
        // until the drawer is fully hidden before opening it again.
        ASSERT_TRUE(TestWait::until([&] { return !drawer->property("visible").toBool(); }));
    }
    // Three taps, three entries: the rounds only looked at the last one, so this is what catches a
    // doubled signal.
    EXPECT_EQ(tapsOf(scene).size(), 3);
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
}

TEST_F(NavigationViewsTest, DrawerHeaderShowsTheFallbackTextsWithoutASessionOrStatistics)
{
    // English has to come first, because showHindi() stays in force until TearDown. Each language
    // gets a newly built scene.
    for (const bool hindi : {false, true}) {
        SCOPED_TRACE(hindi ? "hi" : "en");
        if (hindi)
            showHindi();
        KitScene scene(drawerScene, 400, 800);
        ASSERT_NE(scene.window(), nullptr) << scene.warnings().toStdString();
        QObject *drawer = scene.window()->findChild<QObject *>(QStringLiteral("drawer"));
        QMetaObject::invokeMethod(drawer, "open");
        ASSERT_TRUE(TestWait::until([&] { return drawer->property("opened").toBool(); }));

        // A missing item yields a text that matches no expectation, so the check fails with a
        // readable message and does not dereference null.
        const auto text = [&](const char *name) {
            QQuickItem *item = scene.find(QString::fromLatin1(name));
            return item ? item->property("text").toString() : QStringLiteral("<missing>");
        };
        // The fallback name and its initials are the same in both languages, while the role, shop
        // and figures below are translated.
        EXPECT_EQ(text("navDisplayName"), QStringLiteral("User"));
        EXPECT_EQ(text("navAvatarInitials"), QStringLiteral("US"));
        EXPECT_EQ(text("navRoleText"),
                  hindi ? QStringLiteral("स्टोर मैनेजर") : QStringLiteral("Store Manager"));
        // No shops were filled in for this test, so the selector shows its own default name.
        EXPECT_EQ(text("shopSelectorName"),
                  hindi ? QStringLiteral("मुख्य दुकान") : QStringLiteral("Main Store"));
        const auto chips = scene.findAll(QStringLiteral("headerStatChipText"));
        // Has to be a fatal check, since the two chips are then read by index.
        ASSERT_EQ(chips.size(), 2);
        EXPECT_EQ(chips.at(0)->property("text").toString(),
                  hindi ? QStringLiteral("आज ₹0") : QStringLiteral("Today ₹0"));
        EXPECT_EQ(chips.at(1)->property("text").toString(),
                  hindi ? QStringLiteral("0 ऑर्डर") : QStringLiteral("0 orders"));
        // Texts are laid out at least as tall as they need: no Hindi line is cut off.
        for (const char *name :
             {"navEntryTitle", "navEntrySubtitle", "navDisplayName", "headerStatChipText"}) {
            for (QQuickItem *item : scene.findAll(QString::fromLatin1(name))) {
                // The half pixel allows for rounding: a text needing 20.4 passes at a height of
                // 20, one needing 21 does not.
                EXPECT_GE(item->height() + 0.5, item->implicitHeight())
                    << name << " " << item->property("text").toString().toStdString();
            }
        }
        EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
    }
}

TEST_F(NavigationViewsTest, BottomBarMapsItsFiveItemsToTheirTabsWithProfileOnTabFive)
{
    KitScene scene(bottomBarScene, 400, 800);
    ASSERT_NE(scene.window(), nullptr) << scene.warnings().toStdString();
    // The numbers are tab indexes, not positions in the bar: the five items are 0, 1, 2, 3 and 5,
    // with no item for tab 4.
    EXPECT_EQ(scene.find(QStringLiteral("bottomNav_4")), nullptr);
    EXPECT_TRUE(scene.find(QStringLiteral("bottomNav_3"))->property("isActive").toBool());

    QStringList expected;
    // Tab 3 is active from the start and therefore tapped last, so that each tap in the round
    // really changes the tab.
    for (const int tab : {5, 0, 1, 2, 3}) {
        QQuickItem *item = scene.find(QStringLiteral("bottomNav_%1").arg(tab));
        ASSERT_NE(item, nullptr) << tab;
        scene.click(item);
        expected.append(QStringLiteral("tab:%1").arg(tab));
        EXPECT_EQ(tapsOf(scene), expected);
        EXPECT_TRUE(item->property("isActive").toBool()) << tab;
    }
    EXPECT_EQ(scene.find(QStringLiteral("bottomNav_5"))->property("label").toString(),
              QStringLiteral("Profile"));
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
}

TEST_F(NavigationViewsTest, ShopSelectorMenuListsTheShopsAndShowsTheChosenOne)
{
    // Filled before the scene is built, so that the selector finds the shops when it loads. The
    // first has the same name as the fallback, so only the second can show that a choice took
    // effect.
    NavigationViewShops::listed = {
        Shop{.id = QStringLiteral("1"), .name = QStringLiteral("Main Store")},
        Shop{.id = QStringLiteral("2"), .name = QStringLiteral("Baner")}};
    KitScene scene(sidebarScene, 1280, 900);
    ASSERT_NE(scene.window(), nullptr) << scene.warnings().toStdString();
    QQuickItem *name = scene.find(QStringLiteral("shopSelectorName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("Main Store"));

    scene.click(scene.find(QStringLiteral("shopSelector")));
    // The placeholder and the captions are checked only once an entry is showing, when the menu is
    // open and filled.
    ASSERT_TRUE(TestWait::until(
        [&] { return shownOnScreen(scene.find(QStringLiteral("shopSelectorEntry_2"))); }));
    EXPECT_FALSE(shownOnScreen(scene.find(QStringLiteral("shopSelectorPlaceholder"))));
    QList<bool> captions;
    for (QQuickItem *caption : scene.findAll(QStringLiteral("shopSelectorActiveCaption")))
        captions.append(caption->isVisible());
    // One caption per shop, in list order: before any choice, the first shop is marked as the
    // active one and the second is not.
    EXPECT_EQ(captions, QList<bool>({true, false}));

    scene.click(scene.find(QStringLiteral("shopSelectorEntry_2")));
    // The new name must be there as soon as the click returns, while the menu is given time to
    // close.
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("Baner"));
    EXPECT_TRUE(TestWait::until(
        [&] { return !shownOnScreen(scene.find(QStringLiteral("shopSelectorEntry_2"))); }));
    // The choice is also stored under "shopName", beyond the text on the selector itself.
    EXPECT_EQ(SharedPref::getString(QStringLiteral("shopName")), QStringLiteral("Baner"));
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
}
