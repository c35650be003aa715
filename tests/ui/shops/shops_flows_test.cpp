// The shops screens driven like a user would, through the root view and the router, against
// the in-process stand-in service (its map tiles and reverse geocoding included): adding a shop
// with a map pin, editing one, deleting one that is not active and then the active one; the
// home tab's and the reports' shop selectors follow each without signing in again.
#include "core/di/service_registry.h"
#include "core/localization/app_localizations.h"
#include "core/router/app_router.h"
#include "core/storage/auth_local_provider.h"
#include "features/dashboard/presentation/home/dashboard_home_model.h"
#include "features/reports/presentation/cubits/reports_data_cubit.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"
#include "ui/kit/scripted_device_location.h"
#include "ui/view_warnings.h"

#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Laxmi Road, Pune: the stand-in's reverse lookup knows it.
constexpr double puneLatitude = 18.5204;
constexpr double puneLongitude = 73.8567;

class ShopsFlowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString base = env.server().baseUrl().toString();
        qputenv("QUILLO_MAP_TILE_URL",
                (base + QStringLiteral("map/tiles/{z}/{x}/{y}.png")).toUtf8());
        qputenv("QUILLO_GEOCODE_URL", (base + QStringLiteral("map/reverse")).toUtf8());
        ServiceRegistry::instance().registerSingleton<DeviceLocation>([] {
            return std::make_shared<ScriptedDeviceLocation>(
                LocationFix{.outcome = LocationFix::Outcome::position,
                            .latitude = puneLatitude,
                            .longitude = puneLongitude});
        });
        scene = std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"),
                                           1280, 720);
        ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
        ASSERT_TRUE(env.signInDemoOwner());
        env.router().push(QStringLiteral("/shops"));
        ASSERT_TRUE(waitForCards(2));
    }

    void TearDown() override
    {
        QStringList warnings = viewWarnings(scene->qml());
        warnings.removeIf([](const QString &warning) {
            return warning.startsWith(u"[API]") || warning.startsWith(u"Error");
        });
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
        scene.reset();
        qunsetenv("QUILLO_MAP_TILE_URL");
        qunsetenv("QUILLO_GEOCODE_URL");
    }

    DemoStore &store() { return env.server().store(); }

    // The shop selectors of the home tab and of the reports, made before the shops change.
    struct Selectors
    {
        DashboardHomeModel home;
        std::shared_ptr<ReportsDataCubit> reports = sl<ReportsDataCubit>();

        Selectors() { reports->load(); }
        ~Selectors() { reports->close(); }
        bool homeLists(const QString &shopId) const
        {
            return home.shops()->indexOfKey(shopId) >= 0;
        }
        bool reportsList(const QString &shopId) const
        {
            return reports->shopOptions()->indexOfKey(shopId) >= 0;
        }
        // The session and both selectors list the shop (or none of them does).
        bool allList(const QString &shopId, bool listed = true) const
        {
            const QList<AccessibleShop> session = sl<AuthLocalProvider>()->accessibleShops();
            const bool inSession =
                std::any_of(session.cbegin(), session.cend(),
                            [&](const AccessibleShop &shop) { return shop.id == shopId; });
            return inSession == listed && homeLists(shopId) == listed &&
                   reportsList(shopId) == listed;
        }
    };

    // Leaves the shops screen and opens it again, which reloads the list.
    void reopenShops() const
    {
        env.router().pop();
        ASSERT_TRUE(env.waitUntilSettled(*scene));
        env.router().push(QStringLiteral("/shops"));
    }
    QJsonObject storedShop(const QString &id) { return *store().get(QStringLiteral("shops"), id); }

    // The visible items whose name begins with `prefix`, below `item`.
    static int countShown(const QQuickItem *item, QStringView prefix)
    {
        int count = 0;
        for (const QQuickItem *child : item->childItems()) {
            if (!child->isVisible())
                continue;
            if (child->objectName().startsWith(prefix))
                ++count;
            count += countShown(child, prefix);
        }
        return count;
    }

    int shownCards() const { return countShown(scene->window()->contentItem(), u"shopCard_"); }

    // Waits for that many cards of the service's answer: the list shown at once from the last
    // answer has been refreshed.
    bool waitForCards(int count) const
    {
        return TestWait::until([&] {
                   return shownCards() == count && !scene->shown(QStringLiteral("shopsRefreshing"));
               }) &&
               env.waitUntilSettled(*scene);
    }

    // Clicks a button of the card of that shop.
    void clickOnCard(const QString &shopId, const QString &button) const
    {
        QQuickItem *card = scene->shown(QStringLiteral("shopCard_") + shopId);
        ASSERT_NE(card, nullptr) << shopId.toStdString();
        QQuickItem *target = findIn(card, button);
        ASSERT_NE(target, nullptr) << button.toStdString();
        scene->click(target);
    }

    static QQuickItem *findIn(QQuickItem *item, const QString &objectName)
    {
        for (QQuickItem *child : item->childItems()) {
            if (child->objectName() == objectName)
                return child;
            if (QQuickItem *found = findIn(child, objectName))
                return found;
        }
        return nullptr;
    }

    // Scrolls the form to the item and clicks it, or types into it.
    // The form on top has its states to choose from: it has taken its full height.
    bool waitForStates() const
    {
        return TestWait::until([&] {
            return scene->shown(QStringLiteral("shopFormState"))->property("count").toInt() > 0;
        });
    }
    void tap(const QString &objectName) const
    {
        scene->scrollTo(QStringLiteral("shopFormScroll"), objectName);
        scene->click(objectName);
    }
    void type(const QString &field, const QString &text) const
    {
        const QString input = QStringLiteral("shopFormInput_") + field;
        scene->scrollTo(QStringLiteral("shopFormScroll"), input);
        scene->typeInto(input, text);
    }

    QString fieldText(const QString &name) const
    {
        return scene->text(QStringLiteral("shopFormInput_") + name);
    }

    // Opens the picker and leaves it by its back arrow; then opens it again, taps the map at the
    // point and confirms.
    void pinOnMap(double latitude, double longitude) const
    {
        tap(QStringLiteral("shopFormLocation"));
        ASSERT_TRUE(
            TestWait::until([&] { return scene->find(QStringLiteral("shopLocationBack")); }));
        scene->click(QStringLiteral("shopLocationBack"));
        ASSERT_TRUE(
            TestWait::until([&] { return !scene->find(QStringLiteral("shopLocationMap")); }));
        tap(QStringLiteral("shopFormLocation"));
        ASSERT_TRUE(TestWait::until([&] {
            QQuickItem *map = scene->find(QStringLiteral("shopLocationMap"));
            return map && map->isVisible();
        }));
        QQuickItem *map = scene->find(QStringLiteral("shopLocationMap"));
        QObject *controller = map->property("controller").value<QObject *>();
        ASSERT_NE(controller, nullptr);
        QPointF spot;
        QMetaObject::invokeMethod(controller, "screenPointOf", Q_RETURN_ARG(QPointF, spot),
                                  Q_ARG(double, latitude), Q_ARG(double, longitude));
        QTest::mouseClick(scene->window(), Qt::LeftButton, {}, map->mapToScene(spot).toPoint());
        // Zooming keeps the pin where it was put.
        const double pinned = map->property("pinLatitude").toDouble();
        const double pinnedLongitude = map->property("pinLongitude").toDouble();
        for (const char *zoom : {"tileMapZoomIn", "tileMapZoomOut"}) {
            scene->click(QString::fromLatin1(zoom));
            EXPECT_DOUBLE_EQ(map->property("pinLatitude").toDouble(), pinned) << zoom;
            EXPECT_DOUBLE_EQ(map->property("pinLongitude").toDouble(), pinnedLongitude) << zoom;
        }
        scene->click(QStringLiteral("shopLocationConfirm"));
        ASSERT_TRUE(
            TestWait::until([&] { return !scene->find(QStringLiteral("shopLocationMap")); }));
    }

    AuthUiEnvironment env;
    std::unique_ptr<KitScene> scene;
};

} // namespace

TEST_F(ShopsFlowsTest, AddsAShopWhoseAddressComesFromItsMapPin)
{
    EXPECT_EQ(scene->text("shopSummaryValue_total"), u"2");
    const Selectors selectors;
    ASSERT_TRUE(TestWait::until([&] { return selectors.allList(QStringLiteral("2")); }));
    scene->click(QStringLiteral("shopsAddButton"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("shopFormInput_name")));
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    ASSERT_TRUE(waitForStates());

    // Nothing typed: every required field says so and nothing is sent.
    tap(QStringLiteral("shopFormSubmit"));
    EXPECT_FALSE(scene->text("shopFormFieldError_name").isEmpty());
    EXPECT_FALSE(scene->text("shopFormFieldError_address").isEmpty());
    EXPECT_TRUE(env.server().server().requestLog().isEmpty() ||
                env.server().server().requestLog().last().methodName != "POST");

    type(QStringLiteral("name"), QStringLiteral("Laxmi Road Kirana"));
    pinOnMap(puneLatitude, puneLongitude);
    ASSERT_TRUE(TestWait::until([&] { return fieldText(QStringLiteral("pincode")) == "411030"; }));
    EXPECT_EQ(fieldText(QStringLiteral("address")), u"Laxmi Road, Sadashiv Peth, Pune");
    ASSERT_TRUE(TestWait::until([&] { return scene->text("shopFormCityText") == "Pune"; }));
    EXPECT_EQ(scene->text("shopFormStateText"), u"Maharashtra");

    tap(QStringLiteral("shopFormSubmit"));
    ASSERT_TRUE(waitForCards(3)) << AuthUiEnvironment::currentToast().toStdString();
    const QJsonObject created = storedShop(QStringLiteral("3"));
    EXPECT_EQ(created.value(u"name").toString(), u"Laxmi Road Kirana");
    EXPECT_EQ(created.value(u"city").toString(), u"Pune");
    EXPECT_EQ(created.value(u"pincode").toString(), u"411030");
    EXPECT_NEAR(created.value(u"latitude").toDouble(), puneLatitude, 0.001);
    EXPECT_EQ(created.value(u"invoicePrefix").toString(), u"LAXMIR");
    // The owner keeps working in the shop they had, and can choose the new one everywhere.
    EXPECT_EQ(sl<AuthLocalProvider>()->activeShopId(), u"1");
    EXPECT_TRUE(TestWait::until([&] { return selectors.allList(QStringLiteral("3")); }));
}

TEST_F(ShopsFlowsTest, AnEditChangesOnlyWhatTheUserChanged)
{
    // The shop's e-mail is the owner's own: it still shows and stays.
    ASSERT_TRUE(
        store().update(QStringLiteral("shops"), QStringLiteral("2"),
                       {{QStringLiteral("email"), QStringLiteral("rajesh.sharma@example.com")}}));
    reopenShops();
    ASSERT_TRUE(waitForCards(2));
    const QJsonObject before = storedShop(QStringLiteral("2"));

    clickOnCard(QStringLiteral("2"), QStringLiteral("shopCardEdit"));
    ASSERT_TRUE(TestWait::until(
        [&] { return fieldText(QStringLiteral("name")) == "Annapurna Mart Baner"; }));
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    // The shop's own details replace what its card knew.
    EXPECT_TRUE(TestWait::until([&] {
        return fieldText(QStringLiteral("email")) == u"rajesh.sharma@example.com";
    })) << fieldText(QStringLiteral("email")).toStdString();
    ASSERT_TRUE(TestWait::until([&] { return scene->text("shopFormCityText") == "Pune"; }));

    const Selectors selectors;
    type(QStringLiteral("name"), QStringLiteral("Annapurna Baner"));
    tap(QStringLiteral("shopFormSubmit"));
    ASSERT_TRUE(TestWait::until([&] {
        return storedShop(QStringLiteral("2")).value(u"name").toString() == "Annapurna Baner";
    }));
    const QJsonObject after = storedShop(QStringLiteral("2"));
    for (const char *key : {"email", "slug", "createdAt", "gstin", "phone", "address", "pincode",
                            "city", "state", "latitude", "longitude", "ownerId", "status"})
        EXPECT_EQ(after.value(QLatin1String(key)), before.value(QLatin1String(key))) << key;
    ASSERT_TRUE(waitForCards(2));
    // The selectors name the shop as it is called now.
    EXPECT_TRUE(TestWait::until([&] {
        const QList<AccessibleShop> session = sl<AuthLocalProvider>()->accessibleShops();
        const int row = selectors.home.shops()->indexOfKey(QStringLiteral("2"));
        return std::any_of(session.cbegin(), session.cend(),
                           [](const AccessibleShop &shop) {
                               return shop.id == u"2" && shop.name == u"Annapurna Baner";
                           }) &&
               row >= 0 &&
               selectors.home.shops()
                       ->data(selectors.home.shops()->index(row), Qt::UserRole + 1)
                       .toString() == u"Annapurna Baner";
    }));
}

TEST_F(ShopsFlowsTest, DeletingTheActiveShopMovesTheOwnerToAnotherShop)
{
    // A shop that is not the active one: the active shop stays; no selector offers the shop.
    {
        const Selectors selectors;
        ASSERT_TRUE(TestWait::until([&] { return selectors.allList(QStringLiteral("2")); }));
        clickOnCard(QStringLiteral("2"), QStringLiteral("shopCardDelete"));
        ASSERT_TRUE(scene->waitShown(QStringLiteral("shopDeleteDialogConfirm")));
        scene->click(QStringLiteral("shopDeleteDialogConfirm"));
        ASSERT_TRUE(waitForCards(1));
        EXPECT_FALSE(store().get(QStringLiteral("shops"), QStringLiteral("2")).has_value());
        EXPECT_EQ(sl<AuthLocalProvider>()->activeShopId(), u"1");
        EXPECT_TRUE(TestWait::until([&] { return selectors.allList(QStringLiteral("2"), false); }));
        EXPECT_TRUE(selectors.allList(QStringLiteral("1")));
        // The screen tells it from the listing's delete status.
        EXPECT_TRUE(AuthUiEnvironment::waitForToast(
            AppLocalizations::tr(QStringLiteral("toast_shop_delete_success"))));
    }

    // A second shop, then the active one goes: the owner moves to the one left.
    ASSERT_TRUE(store()
                    .insert(QStringLiteral("shops"),
                            {{QStringLiteral("id"), 7},
                             {QStringLiteral("name"), QStringLiteral("Annapurna Kothrud")},
                             {QStringLiteral("address"), QStringLiteral("Karve Road")},
                             {QStringLiteral("status"), QStringLiteral("ACTIVE")}})
                    .has_value());
    ASSERT_TRUE(store()
                    .update(QStringLiteral("users"), QStringLiteral("1"),
                            {{QStringLiteral("shopIds"), QJsonArray{1, 7}}})
                    .has_value());
    reopenShops();
    ASSERT_TRUE(waitForCards(2));
    const DashboardHomeModel home;
    clickOnCard(QStringLiteral("1"), QStringLiteral("shopCardDelete"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("shopDeleteDialogConfirm")));
    scene->click(QStringLiteral("shopDeleteDialogConfirm"));
    ASSERT_TRUE(waitForCards(1));
    ASSERT_TRUE(TestWait::until([] { return sl<AuthLocalProvider>()->activeShopId() == "7"; }));
    // The deleted shop is offered nowhere; the shop the owner works in now is.
    EXPECT_TRUE(TestWait::until([&] {
        const QList<AccessibleShop> session = sl<AuthLocalProvider>()->accessibleShops();
        return session.size() == 1 && session.first().id == u"7" &&
               home.shops()->indexOfKey(QStringLiteral("1")) < 0 &&
               home.shops()->indexOfKey(QStringLiteral("7")) >= 0;
    }));
    // Later calls name the shop that is left.
    env.server().server().clearRequestLog();
    reopenShops();
    ASSERT_TRUE(waitForCards(1));
    const auto log = env.server().server().requestLog();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last().header("x-shop-id"), QByteArray("7"));
}
