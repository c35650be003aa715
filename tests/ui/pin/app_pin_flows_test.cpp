// The app PIN driven like a user would, through the root view and the router, against the
// in-process stand-in service: set-up from the security page, unlock, wrong PIN, reset, change
// and removal.
#include "core/di/service_registry.h"
#include "core/router/app_router.h"
#include "core/session/auth_status_cubit.h"
#include "feature_registrations.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString pinOwnerPhone = QStringLiteral("9876543210");
const QString pinDemoPassword = QStringLiteral("Demo@1234");

template <typename UseCase> void registerPinUseCase()
{
    ServiceRegistry::instance().registerFactory<UseCase>(
        [] { return std::make_shared<UseCase>(sl<AuthRepository>()); });
}

class AppPinFlowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerPinUseCase<SetupAppPinUseCase>();
        registerPinUseCase<GetPinStatusUseCase>();
        registerPinUseCase<ResetAppPinUseCase>();
        registerPinUseCase<VerifyAppPinUseCase>();
        configureSecurityDI();
        scene = std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"),
                                           400, 800);
        ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
    }

    void TearDown() override
    {
        EXPECT_EQ(scene->warnings(), QString());
        scene.reset();
    }

    void signInOwner() { ASSERT_TRUE(env.signInDemoOwner()); }

    QQuickItem *shown(const QString &objectName) const { return scene->shown(objectName); }

    // A toast is drawn over the sheets and takes a tap where it lies: it goes first.
    void click(const QString &objectName) const
    {
        ASSERT_TRUE(scene->waitShown(objectName)) << objectName.toStdString();
        KitScene::dismissToast();
        scene->click(shown(objectName));
    }

    // Taps the digits on the on-screen keypad (`prefix` + digit names the keys).
    void tapDigits(const QString &digits, const QString &prefix = QStringLiteral("pinKey")) const
    {
        for (const QChar digit : digits)
            click(prefix + digit);
    }

    // Waits until no page transition runs: a click sent during one is lost.
    bool waitUntilSettled() const
    {
        return TestWait::until([&] {
            const QQuickItem *view = shown(QStringLiteral("routerView"));
            return view && !view->property("busy").toBool();
        });
    }

    // Waits for the gate to show that title and to take keys.
    bool waitForGate(const QString &title) const
    {
        return TestWait::until([&] { return panelTitle() == title; }) && waitUntilSettled();
    }

    QString panelTitle() const
    {
        const QQuickItem *panel = shown(QStringLiteral("appPinPanel"));
        return panel ? panel->property("title").toString() : QString();
    }

    // Types text on the keyboard, one key after the other.
    void typeKeys(const QString &text) const
    {
        for (const QChar character : text)
            QTest::keyClick(scene->window(), character.toLatin1());
    }

    // Opens the security page over the home page.
    void openSecurityPage()
    {
        env.router().push(QStringLiteral("/settings/security"));
        ASSERT_TRUE(scene->waitShown(QStringLiteral("securityPinLockCard")));
        ASSERT_TRUE(waitUntilSettled()); // the page slides in
    }

    AuthUiEnvironment env;
    std::unique_ptr<KitScene> scene;
};

TEST_F(AppPinFlowsTest, RequirePinLocksAtOnceThenThePinIsSetUsedChangedAndRemoved)
{
    signInOwner();
    openSecurityPage();
    EXPECT_EQ(shown(QStringLiteral("securityChangePin")), nullptr) << "no PIN yet: header only";

    EXPECT_EQ(shown(QStringLiteral("securityAdminOnlyNote")), nullptr) << "the owner may change it";
    // Turning the requirement on locks the session: the gate asks for a new PIN.
    click(QStringLiteral("securityRequirePinSwitch"));
    ASSERT_TRUE(TestWait::until([&] { return env.router().location() == "/app-pin"; }));
    ASSERT_TRUE(waitForGate(QStringLiteral("Create App PIN")));

    // Keypad for the PIN, keyboard for the confirmation.
    click(QStringLiteral("pinKey2"));
    EXPECT_EQ(shown(QStringLiteral("pinDots"))->property("count").toInt(), 1);
    tapDigits(QStringLiteral("580"));
    ASSERT_TRUE(waitForGate(QStringLiteral("Confirm PIN")));
    typeKeys(QStringLiteral("2580"));
    ASSERT_TRUE(TestWait::until([&] { return env.router().location() == "/dashboard"; }));

    // Locked again: a wrong PIN is refused and counted, the right one unlocks.
    QCoro::waitFor(env.session().syncPinRequirement(true));
    ASSERT_TRUE(waitForGate(QStringLiteral("Enter PIN")));
    typeKeys(QStringLiteral("1111"));
    EXPECT_TRUE(
        AuthUiEnvironment::waitForToast(QStringLiteral("Incorrect PIN. Please try again.")));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("pinAttempts")));
    EXPECT_EQ(shown(QStringLiteral("pinAttempts"))->property("text").toString(),
              QStringLiteral("1/5 Attempts Used"));
    typeKeys(QStringLiteral("2581"));
    QTest::keyClick(scene->window(), Qt::Key_Backspace);
    typeKeys(QStringLiteral("0"));
    ASSERT_TRUE(TestWait::until([&] { return env.router().location() == "/dashboard"; }));

    // Change the PIN in the sheet: current, new, confirmation.
    openSecurityPage();
    click(QStringLiteral("securityChangePin"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("securityPinSheet")));
    // Each step takes the next PIN once its title shows.
    const auto nextStep = [&] {
        const QString title = scene->text(QStringLiteral("securityPinSheetTitle"));
        return TestWait::until(
            [&] { return scene->text(QStringLiteral("securityPinSheetTitle")) != title; });
    };
    tapDigits(QStringLiteral("2580"), QStringLiteral("securityPinKey"));
    ASSERT_TRUE(nextStep());
    typeKeys(QStringLiteral("1357"));
    ASSERT_TRUE(nextStep());
    typeKeys(QStringLiteral("1357"));
    EXPECT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("PIN updated successfully")));
    ASSERT_TRUE(TestWait::until([&] { return !shown(QStringLiteral("securityPinSheet")); }));

    // Removal is offered once the requirement is off.
    EXPECT_EQ(shown(QStringLiteral("securityRemovePin")), nullptr);
    click(QStringLiteral("securityRequirePinSwitch"));
    EXPECT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("PIN requirement disabled")));
    click(QStringLiteral("securityRemovePin"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("securityPinSheet")));
    typeKeys(QStringLiteral("1357"));
    EXPECT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("PIN lock removed")));
    ASSERT_TRUE(TestWait::until([&] { return !shown(QStringLiteral("securityChangePin")); }));
    EXPECT_TRUE(TestWait::until([&] { return !env.session().state().session->hasAppPin; }));
    EXPECT_TRUE(env.session().state().isAuthenticated());
}

TEST_F(AppPinFlowsTest, AForgottenPinIsResetWithTheAccountPassword)
{
    signInOwner();
    openSecurityPage();
    click(QStringLiteral("securityRequirePinSwitch"));
    ASSERT_TRUE(waitForGate(QStringLiteral("Create App PIN")));
    typeKeys(QStringLiteral("1111"));
    ASSERT_TRUE(waitForGate(QStringLiteral("Confirm PIN")));
    typeKeys(QStringLiteral("1111"));
    ASSERT_TRUE(TestWait::until([&] { return env.router().location() == "/dashboard"; }));
    QCoro::waitFor(env.session().syncPinRequirement(true));
    ASSERT_TRUE(waitForGate(QStringLiteral("Enter PIN")));

    click(QStringLiteral("appPinResetButton"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("resetPinIdentifier")));
    ASSERT_TRUE(waitUntilSettled()); // the page fades in over the gate
    EXPECT_EQ(env.router().location(), QStringLiteral("/app-pin")) << "pushed over the gate";
    typeKeys(pinOwnerPhone);
    QTest::keyClick(scene->window(), Qt::Key_Tab);
    typeKeys(pinDemoPassword);
    QTest::keyClick(scene->window(), Qt::Key_Return);

    ASSERT_TRUE(scene->waitShown(QStringLiteral("resetPinPanel")));
    tapDigits(QStringLiteral("4242"));
    ASSERT_TRUE(TestWait::until([&] {
        const QQuickItem *panel = shown(QStringLiteral("resetPinPanel"));
        return panel && panel->property("title").toString() == "Confirm New PIN";
    }));
    typeKeys(QStringLiteral("4242"));
    ASSERT_TRUE(TestWait::until([&] { return env.router().location() == "/dashboard"; }));

    // The new PIN opens the gate.
    QCoro::waitFor(env.session().syncPinRequirement(true));
    ASSERT_TRUE(waitForGate(QStringLiteral("Enter PIN")));
    typeKeys(QStringLiteral("4242"));
    ASSERT_TRUE(TestWait::until([&] { return env.router().location() == "/dashboard"; }));
}

} // namespace
