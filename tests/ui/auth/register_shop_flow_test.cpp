// Shop registration on the Register tab, driven like a user would against the in-process
// stand-in service (its map tiles and reverse geocoding included).
#include "auth_ui_environment.h"
#include "core/di/service_registry.h"
#include "core/network/api_service.h"
#include "core/router/app_router.h"
#include "core/session/auth_status_cubit.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/shops/data/repositories/shops_repository_impl.h"
#include "platform/testing/test_wait.h"
#include "ui/kit/kit_scene.h"
#include "ui/view_warnings.h"
#include "ui/kit/scripted_device_location.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fixture that shows the Register tab over a running AuthUiEnvironment. The environment is a
// member, so its services are registered before SetUp adds the map addresses and the device
// location and then builds the scene. The helpers work by object name and rely on the form's
// naming: a field's name plus "Box", "Text" or "Input" names its parts.
class RegisterShopFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &registry = ServiceRegistry::instance();
        // Registers only what the environment has not registered already, so an existing
        // registration is kept.
        if (!registry.isRegistered<RegisterUseCase>())
            registry.registerFactory<RegisterUseCase>(
                [] { return std::make_shared<RegisterUseCase>(sl<AuthRepository>()); });
        if (!registry.isRegistered<ShopsRepository>())
            registry.registerFactory<ShopsRepository>(
                [] { return std::make_shared<ShopsRepositoryImpl>(sl<ApiService>()); });
        const QString base = env.server().baseUrl().toString();
        // The braces stay in the address as placeholders for the tile's zoom, column and row. The
        // base must end in a slash, since the path is appended without one.
        qputenv("QUILLO_MAP_TILE_URL",
                (base + QStringLiteral("map/tiles/{z}/{x}/{y}.png")).toUtf8());
        qputenv("QUILLO_GEOCODE_URL", (base + QStringLiteral("map/reverse")).toUtf8());
        // The device is in Bengaluru.
        registry.registerSingleton<DeviceLocation>([] {
            // A fixed position keeps the test independent of the machine's location service. It
            // lies 0.0004 degrees in each direction from the point that the first test taps.
            return std::make_shared<ScriptedDeviceLocation>(
                LocationFix{.outcome = LocationFix::Outcome::position,
                            .latitude = 12.9720,
                            .longitude = 77.5950});
        });
        // Comes last because the form may use the addresses and the location as soon as it exists.
        openRegisterTab();
    }

    // Also called by a test that needs a fresh form after it has set up faults.
    void openRegisterTab()
    {
        // A width of 500 gives the compact layout; one of the tests widens the window to 1000 to
        // get the other one.
        scene = std::make_unique<KitScene>(
            QStringLiteral("LoginScreen { anchors.fill: parent; initialTab: 1 }"), 500, 2300);
        ASSERT_TRUE(
            TestWait::until([&] { return scene->find(QStringLiteral("registerShopForm")); }));
    }

    void TearDown() override
    {
        // The REST client's log of the refused request is expected; views must warn of nothing.
        QStringList warnings = viewWarnings(scene->qml());
        // Only the known log prefixes are dropped; whatever remains fails the test, and joining
        // the lines puts their text into the failure message.
        warnings.removeIf([](const QString &warning) {
            return warning.startsWith(u"[API]") ||
                   warning.startsWith(u"[TokenRefreshInterceptor]") || warning.startsWith(u"Error");
        });
        EXPECT_EQ(warnings.join(u'\n'), QString());
        // The scene goes before the environment whose services its views use, and after its
        // warnings have been read.
        scene.reset();
        // Environment variables outlast the test, and these point to a server that is about to
        // stop.
        qunsetenv("QUILLO_MAP_TILE_URL");
        qunsetenv("QUILLO_GEOCODE_URL");
    }

    // For items that must exist now: a missing one is recorded as a failure and returned as null.
    // Use shown() while polling, since it accepts a missing item quietly.
    QQuickItem *item(const QString &objectName) const
    {
        QQuickItem *found = scene->find(objectName);
        EXPECT_NE(found, nullptr) << objectName.toStdString();
        return found;
    }

    void type(const QString &field, const QString &text) const
    {
        QQuickItem *target = item(field);
        ASSERT_NE(target, nullptr);
        // Focus is set directly, so no click is needed. The keys add to the text already there,
        // and the text must be Latin-1.
        target->forceActiveFocus();
        for (const QChar c : text)
            QTest::keyClick(scene->window(), c.toLatin1());
    }

    // The labels a drop-down offers, in order.
    static QStringList offered(QQuickItem *dropdown)
    {
        QStringList labels;
        for (int row = 0; row < dropdown->property("count").toInt(); ++row) {
            QString label;
            // labelAt is a function of the QML item, so it can only be called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dropdown, "labelAt", Q_RETURN_ARG(QString, label),
                                      Q_ARG(int, row));
            labels.append(label);
        }
        return labels;
    }

    // Opens a drop-down and picks the option with that label from the keyboard.
    void choose(const QString &field, const QString &label) const
    {
        QQuickItem *dropdown = item(field);
        ASSERT_NE(dropdown, nullptr);
        // The options come from the service and may arrive late, so the label is awaited before
        // its index is taken.
        ASSERT_TRUE(TestWait::until([&] { return offered(dropdown).contains(label); }))
            << field.toStdString() << " never offered " << label.toStdString();
        const int target = int(offered(dropdown).indexOf(label));
        scene->click(item(field + QStringLiteral("Box")));
        ASSERT_TRUE(TestWait::until([&] { return dropdown->property("open").toBool(); }));
        // With nothing selected the index is negative and counting starts at row 0: target 2 then
        // takes two Down keys. From row 3 to target 1 it takes two Up keys, and for the current
        // row only Return is sent.
        const int start = std::max(0, dropdown->property("selectedIndex").toInt());
        for (int step = start; step < target; ++step)
            QTest::keyClick(scene->window(), Qt::Key_Down);
        for (int step = start; step > target; --step)
            QTest::keyClick(scene->window(), Qt::Key_Up);
        QTest::keyClick(scene->window(), Qt::Key_Return);
        // The pick counts once the closed field shows the label, so the next step does not run
        // ahead of it.
        ASSERT_TRUE(TestWait::until([&] { return shown(field + QStringLiteral("Text")) == label; }))
            << shown(field + QStringLiteral("Text")).toStdString();
    }

    // Returns an empty string for a missing item, and does not check whether the item is visible.
    QString shown(const QString &objectName) const
    {
        QQuickItem *found = scene->find(objectName);
        return found ? found->property("text").toString() : QString();
    }

    QString bannerText() const
    {
        QQuickItem *banner = scene->find(QStringLiteral("registerErrorBanner"));
        if (!banner || !banner->isVisible())
            return {};
        QQuickItem *message = nullptr;
        // Other forms can have a message item of the same name, so only a visible one inside the
        // register banner counts. A hidden or missing banner reads as empty, which lets tests poll
        // this.
        for (QQuickItem *candidate : scene->findAll(QStringLiteral("authErrorMessage")))
            if (candidate->isVisible() && banner->isAncestorOf(candidate))
                message = candidate;
        return message ? message->property("text").toString() : QString();
    }

    // The fields a registration needs: the owner, the shop's name and type, phone and password.
    void fillOwnerAndShop() const
    {
        type(QStringLiteral("registerFullNameField"), QStringLiteral("Asha Rao"));
        type(QStringLiteral("registerShopNameField"), QStringLiteral("Rao Stores"));
        // The first test expects this choice to be sent as store type 3.
        choose(QStringLiteral("registerStoreTypeField"), QStringLiteral("Pharmacy"));
        type(QStringLiteral("registerPhoneField"), QStringLiteral("9123456780"));
        type(QStringLiteral("registerPasswordField"), QStringLiteral("Secret@123"));
    }

    // Opens the location picker, taps the map at a point and confirms it.
    void pinOnMap(double latitude, double longitude) const
    {
        scene->click(item(QStringLiteral("registerLocationTile")));
        ASSERT_TRUE(
            TestWait::until([&] { return scene->find(QStringLiteral("shopLocationMap")); }));
        QQuickItem *map = item(QStringLiteral("shopLocationMap"));
        QQuickItem *confirm = item(QStringLiteral("shopLocationConfirm"));
        // The map item can exist before it is shown, and a click on it would then be lost.
        ASSERT_TRUE(TestWait::until([&] { return map->isVisible(); })) << "no point yet";
        QObject *controller = map->property("controller").value<QObject *>();
        ASSERT_NE(controller, nullptr);
        QPointF spot;
        QMetaObject::invokeMethod(controller, "screenPointOf", Q_RETURN_ARG(QPointF, spot),
                                  Q_ARG(double, latitude), Q_ARG(double, longitude));
        // The controller answers in the map's own coordinates, while the click needs window
        // coordinates in whole pixels. The rounding shifts the pinned point slightly.
        QTest::mouseClick(scene->window(), Qt::LeftButton, {}, map->mapToScene(spot).toPoint());
        ASSERT_TRUE(TestWait::until([&] { return confirm->property("enabled").toBool(); }));
        scene->click(confirm);
        // Waits until the picker is gone, as it would otherwise take the clicks meant for the
        // form.
        ASSERT_TRUE(
            TestWait::until([&] { return !scene->find(QStringLiteral("shopLocationMap")); }));
    }

    // Declared first, so it is built before the scene and destroyed after it.
    AuthUiEnvironment env;
    AnimationsOff animations; // the form rests where it is drawn from the start
    std::unique_ptr<KitScene> scene;
};

} // namespace

TEST_F(RegisterShopFlowTest, ANewOwnerRegistersAShopWithStateCityAndMapLocation)
{
    fillOwnerAndShop();
    // Goa and Panaji differ from the pin's address, so the checks below can tell that the pin
    // replaced them.
    choose(QStringLiteral("registerStateField"), QStringLiteral("Goa"));
    choose(QStringLiteral("registerCityField"), QStringLiteral("Panaji"));

    // The pin's address replaces the state and city; the owner then picks another city.
    pinOnMap(12.9716, 77.5946);
    // The address arrives after a request, so the city is awaited; the other fields are then
    // compared without waiting and must have been filled by the same answer.
    EXPECT_TRUE(TestWait::until(
        [&] { return shown(QStringLiteral("registerCityFieldText")) == u"Bengaluru"; }));
    EXPECT_EQ(shown(QStringLiteral("registerStateFieldText")), u"Karnataka");
    EXPECT_EQ(shown(QStringLiteral("registerAddressFieldInput")),
              u"MG Road, Shivaji Nagar, Bengaluru");
    EXPECT_EQ(shown(QStringLiteral("registerPincodeFieldInput")), u"560001");
    // Only the leading digits are compared, since the click lands on a whole pixel.
    EXPECT_TRUE(shown(QStringLiteral("registerLocationText")).startsWith(u"Pinned: 12.97"));
    // Mysuru must be on offer, which shows that the city list now belongs to Karnataka and no
    // longer to Goa.
    choose(QStringLiteral("registerCityField"), QStringLiteral("Mysuru"));

    scene->click(item(QStringLiteral("registerButton")));
    ASSERT_TRUE(TestWait::until([&] {
        return env.session().status() == AuthStatusCubit::Status::Authenticated;
    })) << bannerText().toStdString();
    EXPECT_TRUE(
        TestWait::until([&] { return env.router().location() == QStringLiteral("/dashboard"); }));

    // If the log held several registrations, the last one would be checked. The values come from
    // the body that the service received, not from the form.
    QJsonObject sent;
    for (const DevRequest &request : env.server().server().requestLog())
        if (request.path == u"/auth/register")
            sent = request.json();
    EXPECT_EQ(sent.value(u"phone").toString(), u"9123456780");
    EXPECT_EQ(sent.value(u"shopName").toString(), u"Rao Stores");
    EXPECT_EQ(sent.value(u"storeTypeId").toInt(), 3);
    EXPECT_EQ(sent.value(u"pincode").toString(), u"560001");
    // Expects the id of the state that the pin brought in, not that of Goa chosen earlier.
    EXPECT_EQ(sent.value(u"stateId").toInt(), 16);
    // The tolerance leaves room for the pixel rounding: a latitude from about 12.87 to 13.07
    // passes.
    EXPECT_NEAR(sent.value(u"latitude").toDouble(), 12.9716, 0.1);
    EXPECT_NEAR(sent.value(u"longitude").toDouble(), 77.5946, 0.1);
    EXPECT_TRUE(sent.contains(u"cityId"));
}

TEST_F(RegisterShopFlowTest, ARegistrationRunningWhileTheLayoutTurnsWideStillSignsIn)
{
    fillOwnerAndShop();
    // The delay of 1.5 seconds keeps the registration running while the layout is rebuilt below.
    env.server().server().injectFault(QStringLiteral("/auth/register"), Fault{.delayMs = 1500});
    QQuickItem *button = item(QStringLiteral("registerButton"));
    scene->click(button);
    // Resizing before the button shows its loading state could rebuild the form before the
    // registration had begun.
    ASSERT_TRUE(TestWait::until([&] { return button->property("loading").toBool(); }));

    // The wide layout builds the form anew while the service still works on the registration.
    const QPointer<QQuickItem> compactForm = item(QStringLiteral("registerShopForm"));
    scene->window()->resize(1000, 2300);
    ASSERT_TRUE(TestWait::until([&] {
        return !compactForm && scene->find(QStringLiteral("registerShopForm")) &&
               !scene->find(QStringLiteral("authScroll"));
    }));
    // The new form must take over what was typed into the old one.
    EXPECT_EQ(shown(QStringLiteral("registerFullNameFieldInput")), u"Asha Rao");
    EXPECT_EQ(shown(QStringLiteral("registerShopNameFieldInput")), u"Rao Stores");
    EXPECT_EQ(shown(QStringLiteral("registerStoreTypeFieldText")), u"Pharmacy");

    // The form that sent the request no longer exists, so the sign-in must not depend on it.
    ASSERT_TRUE(TestWait::until([&] {
        return env.session().status() == AuthStatusCubit::Status::Authenticated;
    })) << bannerText().toStdString();
    EXPECT_TRUE(
        TestWait::until([&] { return env.router().location() == QStringLiteral("/dashboard"); }));
}

TEST_F(RegisterShopFlowTest, AFailedStoreTypeOrStateListShowsItsErrorAndRetryLoadsIt)
{
    struct List
    {
        const char *path;
        const char *field;
    };
    const List lists[] = {{"/store-types", "registerStoreTypeField"},
                          {"/geo/states", "registerStateField"}};
    // The form built in SetUp may have loaded its lists already. A new one, built after the faults
    // are in place, has to request them again and fail.
    scene.reset();
    for (const List &list : lists)
        env.server().server().injectFault(
            QString::fromLatin1(list.path),
            Fault{.status = 500, .message = QStringLiteral("List unavailable"), .times = -1});
    openRegisterTab();
    // Derives the error item's name from the field's: "registerStoreTypeField" gives
    // "registerStoreTypeError", and its button adds "Retry" to that.
    const auto errorOf = [](const List &list) {
        return QString::fromLatin1(list.field)
            .replace(QStringLiteral("Field"), QStringLiteral("Error"));
    };
    for (const List &list : lists) {
        // Adds the field's name to failures in this pass, since both lists run through the same
        // lines.
        SCOPED_TRACE(list.field);
        QQuickItem *error = item(errorOf(list));
        ASSERT_NE(error, nullptr);
        ASSERT_TRUE(TestWait::until([&] { return error->isVisible(); }));
        EXPECT_TRUE(offered(item(QString::fromLatin1(list.field))).isEmpty());
    }

    // The faults must be gone before Retry is clicked, or the new request would fail as well.
    env.server().server().clearFaults();
    for (const List &list : lists) {
        SCOPED_TRACE(list.field);
        QQuickItem *field = item(QString::fromLatin1(list.field));
        scene->click(item(errorOf(list) + QStringLiteral("Retry")));
        // Retry has to fill the same drop-down, without the form being built again.
        EXPECT_TRUE(TestWait::until([&] { return !offered(field).isEmpty(); }));
        EXPECT_FALSE(item(errorOf(list))->isVisible());
    }

    // The chosen state's cities fail too: the error says so instead of an empty list.
    env.server().server().injectFault(
        QStringLiteral("/geo/cities"),
        Fault{.status = 500, .message = QStringLiteral("List unavailable"), .times = -1});
    // Works only because the retry above loaded the states. Choosing one requests its cities, so
    // the fault had to be set before this line.
    choose(QStringLiteral("registerStateField"), QStringLiteral("Goa"));
    QQuickItem *cityError = item(QStringLiteral("registerCityError"));
    ASSERT_NE(cityError, nullptr);
    ASSERT_TRUE(TestWait::until([&] { return cityError->isVisible(); }));
    env.server().server().clearFaults();
    QQuickItem *cities = item(QStringLiteral("registerCityField"));
    scene->click(item(QStringLiteral("registerCityErrorRetry")));
    EXPECT_TRUE(TestWait::until([&] { return !offered(cities).isEmpty(); }));
    EXPECT_FALSE(cityError->isVisible());
}

TEST_F(RegisterShopFlowTest, FormChecksAndTheServicesValidationErrorShowInTheBanner)
{
    // Nothing is filled in yet, so the form's first check, the full name, has to answer.
    scene->click(item(QStringLiteral("registerButton")));
    EXPECT_TRUE(TestWait::until([&] { return bannerText() == u"Please enter your full name"; }))
        << bannerText().toStdString();

    type(QStringLiteral("registerFullNameField"), QStringLiteral("Asha Rao"));
    type(QStringLiteral("registerShopNameField"), QStringLiteral("Rao Stores"));
    // The only wrong value: the other required fields are filled, so the refusal can only be about
    // the email.
    type(QStringLiteral("registerEmailField"), QStringLiteral("asha-at-example"));
    choose(QStringLiteral("registerStoreTypeField"), QStringLiteral("Pharmacy"));
    type(QStringLiteral("registerPhoneField"), QStringLiteral("9123456781"));
    type(QStringLiteral("registerPasswordField"), QStringLiteral("Secret@123"));
    scene->click(item(QStringLiteral("registerButton")));
    // The banner may still show the earlier message, so this waits for the new text instead of for
    // a visible banner.
    EXPECT_TRUE(TestWait::until([&] { return bannerText().contains(u"valid email"); }))
        << bannerText().toStdString();
    // A refused registration must not leave a session behind.
    EXPECT_EQ(env.session().status(), AuthStatusCubit::Status::Unauthenticated);
}
