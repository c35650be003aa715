// The signed-out screens driven like a user would, against the in-process stand-in service.
#include "auth_ui_environment.h"
#include "core/localization/app_localizations.h"
#include "core/router/app_router.h"
#include "core/session/auth_status_cubit.h"
#include "core/storage/shared_pref.h"
#include "core/widgets/app_snackbar.h"
#include "platform/app_paths.h"
#include "platform/testing/test_wait.h"
#include "ui/kit/kit_scene.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The ten digits alone, without country code: the form the phone field ends up holding and the
// reset route carries, while the code page's route puts "+91 " in front of them.
const QString ownerPhone = QStringLiteral("9876543210");
const QString demoPassword = QStringLiteral("Demo@1234");

// Types text as key presses into the focused item of the window.
void typeKeys(QWindow *window, const QString &text)
{
    // The keys go to the window, which hands them to the item with active focus, so focus must be
    // right before the call. toLatin1 gives 0 for a character outside Latin-1, so text with a
    // rupee sign, say, could not be typed this way.
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

// The type and title of the toast on screen, as "type: title"; empty when none.
std::string shownToastKind()
{
    // The toast's message is left out of the result; tests wait for that with waitForToast. A
    // toast without a title yields "info: " with the trailing space, which is the exact string the
    // tests compare with.
    const auto *toast = AppSnackbar::instance().current();
    return toast ? (toast->typeName() + QStringLiteral(": ") + toast->title()).toStdString()
                 : std::string();
}

class SignInFlowsTest : public ::testing::Test
{
protected:
    // Opens one screen ("LoginScreen", or with properties: "LoginScreen { initialTab: 1 }")
    // filling a shown window of the given size.
    void open(const QString &screen, int width = 400, int height = 800)
    {
        // The old scene is destroyed before the new one is built; assigning the new pointer alone
        // would have both alive for a moment. Its QML warnings go with it, so a test that opens
        // screens in a loop checks them before the next call.
        scene.reset();
        QString body = screen.contains(u'{') ? screen : screen + QStringLiteral(" { }");
        // Inserted right after the first brace, with a semicolon so that properties may follow:
        // "LoginScreen" becomes "LoginScreen { anchors.fill: parent; }", and "LoginScreen {
        // initialTab: 1 }" becomes "LoginScreen { anchors.fill: parent; initialTab: 1 }".
        body.insert(body.indexOf(u'{') + 1, QStringLiteral(" anchors.fill: parent;"));
        // Toasts show on an overlay, as in the root view.
        body += QStringLiteral("\nToastOverlay { anchors.fill: parent }");
        scene = std::make_unique<KitScene>(body, width, height);
    }

    QQuickItem *item(const QString &objectName) const
    {
        // A missing item is recorded as a failure, but the test goes on and gets the null pointer
        // back, so a caller that dereferences the result has to check it first.
        QQuickItem *found = scene->find(objectName);
        EXPECT_NE(found, nullptr) << objectName.toStdString();
        return found;
    }

    // Focuses a field and types into it.
    void type(const QString &field, const QString &text) const
    {
        // The assertion below returns from this helper alone, not from the calling test. Nothing
        // clears the field before typing, so call this on an empty field unless the text is meant
        // to join what is there.
        QQuickItem *target = item(field);
        ASSERT_NE(target, nullptr);
        target->forceActiveFocus();
        typeKeys(scene->window(), text);
    }

    void pressEnter() const { QTest::keyClick(scene->window(), Qt::Key_Return); }

    QString bannerText() const
    {
        // Uses find() and not item(), because a missing banner is a normal state here and must not
        // fail the test. Missing and hidden both read as an empty string, which the tests take as
        // "no error shown".
        QQuickItem *banner = scene->find(QStringLiteral("loginErrorBanner"));
        if (!banner || !banner->isVisible())
            return {};
        return scene->find(QStringLiteral("authErrorMessage"))->property("text").toString();
    }

    void TearDown() override
    {
        // The scene is null when the test opened none or released it itself. The warnings have to
        // be read before the reset, since they are gone with the scene.
        if (scene) {
            EXPECT_EQ(scene->qmlWarnings(), QString());
        }
        scene.reset();
    }

    // Declared before the scene: members are destroyed in reverse order, so the environment
    // outlives the screens that work on it.
    AuthUiEnvironment env;
    std::unique_ptr<KitScene> scene;
};

TEST_F(SignInFlowsTest, OwnerSignsInWithPhoneAndPasswordFromTheKeyboard)
{
    // The test gives focus to nothing itself, so it also fails if the page stops focusing the
    // phone field or if Enter no longer moves to the password.
    open(QStringLiteral("LoginScreen"));
    // The phone field has the focus when the page opens; Enter moves on, Enter submits.
    typeKeys(scene->window(), ownerPhone);
    pressEnter();
    typeKeys(scene->window(), demoPassword);
    pressEnter();

    // An ASSERT, because the role read next means nothing without a session. The route is polled
    // separately, as it may change after the status does.
    ASSERT_TRUE(TestWait::until(
        [&] { return env.session().status() == AuthStatusCubit::Status::Authenticated; }));
    EXPECT_EQ(env.session().userRole(), QStringLiteral("SHOP_ADMIN"));
    EXPECT_TRUE(
        TestWait::until([&] { return env.router().location() == QStringLiteral("/dashboard"); }));
    EXPECT_EQ(bannerText(), QString());
}

TEST_F(SignInFlowsTest, FormFailuresShowInTheErrorBanner)
{
    struct Case
    {
        const char *name;
        QString phone;
        QString password;
        QString banner;
    };
    // The first row leaves both fields empty and so fixes the order of the checks: the phone's
    // message wins over the password's. The last row passes the form's own checks and gets its
    // text from the service.
    const Case cases[] = {
        {"empty form: the phone goes first", {}, {}, "Please enter a valid 10-digit phone number"},
        {"short phone", "98765", demoPassword, "Please enter a valid 10-digit phone number"},
        {"blank password", ownerPhone, "   ", "Please enter your password"},
        {"wrong password: the service's message", ownerPhone, "Wrong@1234", "Invalid credentials"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene per row is needed: the first two rows expect the same text, so on a shared
        // page the second could pass on the banner left by the first.
        open(QStringLiteral("LoginScreen"));
        if (!c.phone.isEmpty())
            type(QStringLiteral("loginPhoneField"), c.phone);
        // The row with three blanks is not empty for isEmpty(), so the blanks are really typed; an
        // empty string leaves the field untouched.
        if (!c.password.isEmpty())
            type(QStringLiteral("loginPasswordField"), c.password);
        scene->click(item(QStringLiteral("loginButton")));
        EXPECT_TRUE(TestWait::until([&] { return bannerText() == c.banner; }))
            << bannerText().toStdString();
        EXPECT_EQ(env.session().status(), AuthStatusCubit::Status::Unauthenticated);
        // The next open() discards this scene with its warnings, and TearDown would see the last
        // row's scene alone.
        EXPECT_EQ(scene->qmlWarnings(), QString());
    }
}

TEST_F(SignInFlowsTest, APastedPhoneKeepsItsNationalDigitsAndIsNeverCut)
{
    open(QStringLiteral("LoginScreen"));
    QQuickItem *input = item(QStringLiteral("loginPhoneFieldInput"));
    // Setting the property replaces the whole text at once, as a paste does, where key presses
    // would come one by one. "+91 98765-43210" holds twelve digits; the field drops the country
    // code and the separators and keeps ten.
    input->setProperty("text", QStringLiteral("+91 98765-43210"));
    EXPECT_EQ(input->property("text").toString(), ownerPhone);
    // Also twelve digits, but with no country code in front: the letter, dash and blank go and
    // 987654321099 stays whole. Cutting it to ten would turn a mistyped number into a
    // valid-looking one.
    input->setProperty("text", QStringLiteral("98a76-5 4321099"));
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("987654321099"));
}

TEST_F(SignInFlowsTest, OtpLinkNeedsAPhoneAndOpensTheCodePage)
{
    open(QStringLiteral("LoginScreen"));
    // open() does not set the route, so the location is remembered and compared rather than
    // checked against a fixed path.
    const QString before = env.router().currentLocation();
    scene->click(item(QStringLiteral("loginWithOtpLink")));
    // The link words an empty phone differently from the login button, which answers the same
    // empty field with the 10-digit message.
    ASSERT_TRUE(TestWait::until([&] { return bannerText() == u"Please enter phone number"; }));
    EXPECT_EQ(env.router().currentLocation(), before);

    type(QStringLiteral("loginPhoneField"), ownerPhone);
    scene->click(item(QStringLiteral("loginWithOtpLink")));
    ASSERT_TRUE(TestWait::until([&] {
        // Decoded, the value is "+91 9876543210". The plus must be written as %2B, since a bare
        // plus in a query is commonly read as a blank.
        return env.router().currentLocation() == QStringLiteral("/otp?phone=%2B91%209876543210");
    })) << env.router().currentLocation().toStdString();
    // The error from the first click must not stay behind on the login page once the link has
    // worked.
    EXPECT_TRUE(TestWait::until([&] { return bannerText().isEmpty(); }))
        << bannerText().toStdString();
}

TEST_F(SignInFlowsTest, OtpLinkRefusesAShortPhone)
{
    open(QStringLiteral("LoginScreen"));
    const QString before = env.router().currentLocation();
    type(QStringLiteral("loginPhoneField"), QStringLiteral("98765"));
    scene->click(item(QStringLiteral("loginWithOtpLink")));
    // Waiting for the banner first shows that the click has been handled; the unchanged location
    // checked after it then proves a refusal and not just a slow page.
    EXPECT_TRUE(TestWait::until(
        [&] { return bannerText() == u"Please enter a valid 10-digit phone number"; }));
    EXPECT_EQ(env.router().currentLocation(), before) << "no code is asked for";
}

TEST_F(SignInFlowsTest, TheCountrySheetLetsPickOnlyTheCodeTheServiceServes)
{
    AnimationsOff animations; // the sheet rests where it is drawn from the start
    open(QStringLiteral("LoginScreen"));
    scene->click(QStringLiteral("loginPhoneFieldCountryCode"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("countryOption_+91")));
    struct Row
    {
        const char *code;
        bool pickable;
    };
    const Row rows[] = {{"+91", true}, {"+1", false}, {"+44", false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.code);
        const QQuickItem *option = scene->shown(QStringLiteral("countryOption_") + row.code);
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->property("supported").toBool(), row.pickable);
        // Compares two truth values, so it fails both ways: when an unsupported code is drawn at
        // full opacity and when +91 is dimmed.
        EXPECT_EQ(option->opacity() == 1.0, row.pickable) << "a code it cannot pick is dimmed";
    }
    EXPECT_TRUE(scene->shown(QStringLiteral("countryOption_+91"))->property("isSelected").toBool());

    // A code the service cannot serve is not taken; India's closes the sheet.
    scene->click(QStringLiteral("countryOption_+44"));
    // The next check expects that nothing happened. Letting queued work run first keeps it from
    // passing merely because the click has not taken effect yet.
    EXPECT_TRUE(TestWait::settleQueued());
    EXPECT_NE(scene->shown(QStringLiteral("countryOption_+91")), nullptr) << "the sheet stays";
    scene->click(QStringLiteral("countryOption_+91"));
    EXPECT_TRUE(scene->waitGone(QStringLiteral("countryOption_+91")));
    EXPECT_EQ(scene->text(QStringLiteral("countryCodeText")), u"+91");
}

TEST_F(SignInFlowsTest, OneTimeCodeFromTheServiceLogSignsIn)
{
    open(QStringLiteral("OtpVerificationScreen { phone: '+91 9876543210'}"));
    // The test requests no code itself; opening the screen does. The verify button's loading flag
    // is then awaited so that the resend starts with no request still running.
    ASSERT_TRUE(TestWait::until([] { return !AuthUiEnvironment::lastOneTimeCode().isEmpty(); }));
    QQuickItem *verify = item(QStringLiteral("otpVerifyButton"));
    ASSERT_TRUE(TestWait::until([&] { return !verify->property("loading").toBool(); }));

    // A new code on request, told as information.
    const QString firstCode = AuthUiEnvironment::lastOneTimeCode();
    scene->click(item(QStringLiteral("otpResendLink")));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("OTP resent successfully")));
    EXPECT_EQ(shownToastKind(), "info: ");
    // The toast alone does not show which code the service holds now, so the code is read again
    // once it differs from the first. Typing the old one would test the wrong thing.
    ASSERT_TRUE(TestWait::until([&] { return AuthUiEnvironment::lastOneTimeCode() != firstCode; }));
    const QString code = AuthUiEnvironment::lastOneTimeCode();
    ASSERT_TRUE(TestWait::until([&] { return !verify->property("loading").toBool(); }));

    // Too short: no request, an error toast.
    typeKeys(scene->window(), code.left(5));
    scene->click(item(QStringLiteral("otpVerifyButton")));
    ASSERT_TRUE(
        AuthUiEnvironment::waitForToast(QStringLiteral("Please enter the 6-digit OTP code")));
    EXPECT_EQ(shownToastKind(), "error: ");

    // The first box has the focus; typing moves along the boxes.
    typeKeys(scene->window(), code.right(1));
    // The refused attempt left its five digits in the boxes, so the last digit completes the code:
    // with 482913, "48291" was typed first and "3" now.
    pressEnter();
    ASSERT_TRUE(TestWait::until(
        [&] { return env.session().status() == AuthStatusCubit::Status::Authenticated; }));
    EXPECT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("OTP verified")));
    EXPECT_EQ(shownToastKind(), "success: You're all set");
    EXPECT_TRUE(
        TestWait::until([&] { return env.router().location() == QStringLiteral("/dashboard"); }));
}

// Through the whole client: "Login with OTP" opens the code page, which asks for a code; the six
// digits typed then, with no click on a box, fill the boxes and Enter signs in.
TEST_F(SignInFlowsTest, TheCodePageTakesTheDigitsTypedWithoutAClick)
{
    // The route is set before the client is built, so that it starts on the login page. This test
    // needs the real page change, which open() with its single screen cannot show.
    env.router().go(QStringLiteral("/login"));
    scene =
        std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"), 400, 800);
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("loginPhoneField")));
    type(QStringLiteral("loginPhoneField"), ownerPhone);
    // lastOneTimeCode() is static and may still return an earlier code, so the test remembers it
    // and later waits for a different one instead of for a non-empty one.
    const QString before = AuthUiEnvironment::lastOneTimeCode();
    scene->click(QStringLiteral("loginWithOtpLink"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("otpInput")));
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    ASSERT_TRUE(TestWait::until([&] { return AuthUiEnvironment::lastOneTimeCode() != before; }));
    QQuickItem *verify = scene->shown(QStringLiteral("otpVerifyButton"));
    ASSERT_NE(verify, nullptr);
    ASSERT_TRUE(TestWait::until([&] { return !verify->property("loading").toBool(); }));

    const QString code = AuthUiEnvironment::lastOneTimeCode();
    typeKeys(scene->window(), code);
    // Checked before Enter, so that a digit lost or put in the wrong box is told apart from a
    // sign-in that fails for another reason.
    EXPECT_EQ(scene->shown(QStringLiteral("otpInput"))->property("code").toString(), code);
    // Pictures are saved when this variable names a folder; the test's result does not depend on
    // them.
    const QString folder = qEnvironmentVariable("QUILLO_SIGN_IN_SHOTS");
    if (!folder.isEmpty()) {
        TestWait::quietWindow(); // the page's entrance has ended
        scene->window()->grabWindow().save(folder + QStringLiteral("/86-code-page-typed.png"));
    }
    pressEnter();
    EXPECT_TRUE(TestWait::until(
        [&] { return env.session().status() == AuthStatusCubit::Status::Authenticated; }));
}

// A folder in the settings file's place: the client says so as it starts, in the shop's words,
// and a sign-in, which could not be kept, fails with the shop's words too.
TEST_F(SignInFlowsTest, AFolderInPlaceOfTheSettingsFileIsToldAtStartAndAtSignIn)
{
    const QString settings = AppPaths::preferencesFile();
    // The order matters: the preferences in memory are dropped, then the file is removed, because
    // mkpath cannot create a folder where a file of that name stands.
    SharedPref::resetForTesting();
    QFile::remove(settings);
    ASSERT_TRUE(QDir().mkpath(settings));
    // Gone however the test ends: every later sign-in of this program needs the file's place.
    const auto removeFolder = qScopeGuard([&] {
        // The client goes first, so that nothing on screen still uses the preferences while they
        // are reset and the folder is deleted. The guard runs before TearDown, which then finds no
        // scene.
        scene.reset();
        SharedPref::resetForTesting();
        QDir(settings).removeRecursively();
    });
    // Blocks until the load has finished. The failure has to be known before the client is built
    // below, since the banner is expected as it starts.
    QCoro::waitFor(SharedPref::load());
    // Both messages show the path with the platform's own separators, so the expected texts need
    // the same form, with backslashes on Windows.
    const QString shownPath = QDir::toNativeSeparators(settings);
    env.router().go(QStringLiteral("/login"));
    scene =
        std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"), 400, 800);
    ASSERT_TRUE(scene->waitShown(QStringLiteral("settingsRecoveryBanner")));
    // The expected text is built from the same translation key, so rewording the message does not
    // break the test, while a wrong key or path does.
    EXPECT_EQ(scene->text(QStringLiteral("settingsRecoveryText")),
              AppLocalizations::trArgs(QStringLiteral("settings_file_is_folder"),
                                       {{QStringLiteral("path"), shownPath}}));
    const QString folder = qEnvironmentVariable("QUILLO_SIGN_IN_SHOTS");
    if (!folder.isEmpty()) {
        TestWait::quietWindow(); // the page's entrance has ended
        scene->window()->grabWindow().save(folder + QStringLiteral("/86-settings-folder.png"));
    }
    scene->click(QStringLiteral("settingsRecoveryDismiss"));
    ASSERT_TRUE(scene->waitGone(QStringLiteral("settingsRecoveryBanner")));

    ASSERT_TRUE(env.waitUntilSettled(*scene));
    type(QStringLiteral("loginPhoneField"), ownerPhone);
    pressEnter();
    typeKeys(scene->window(), demoPassword);
    pressEnter();
    // The same phone and password sign in elsewhere in these tests, so the failure here comes from
    // the settings that cannot be written and not from the credentials.
    EXPECT_TRUE(TestWait::until([&] {
        return bannerText() ==
               AppLocalizations::trArgs(QStringLiteral("error_settings_not_written"),
                                        {{QStringLiteral("path"), shownPath}});
    })) << bannerText().toStdString();
    EXPECT_TRUE(QFileInfo(settings).isDir()) << "the folder stays where it was";
}

TEST_F(SignInFlowsTest, PasswordResetInThreeScreens)
{
    // Step 1: the identifier.
    open(QStringLiteral("ForgotPasswordScreen"));
    // The blanks around the number must be trimmed before it reaches the route: " 9876543210 " is
    // typed, and the location checked below ends in the bare digits.
    typeKeys(scene->window(), QStringLiteral(" ") + ownerPhone + QStringLiteral(" "));
    pressEnter();
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("OTP sent successfully")));
    EXPECT_EQ(shownToastKind(), "info: ");
    ASSERT_TRUE(TestWait::until([&] {
        return env.router().location() ==
               QStringLiteral("/forgot-password-otp?phoneOrEmail=") + ownerPhone;
    })) << env.router().location().toStdString();
    // Kept so that the resend in step 2 can be recognised by a code that differs from this one.
    const QString code = AuthUiEnvironment::lastOneTimeCode();
    ASSERT_FALSE(code.isEmpty());

    // Step 2: the code.
    open(QStringLiteral("ForgotPasswordOtpScreen { phoneOrEmail: '9876543210' }"));
    scene->click(item(QStringLiteral("resendResetCodeLink")));
    ASSERT_TRUE(
        AuthUiEnvironment::waitForToast(QStringLiteral("Verification code resent successfully")));
    EXPECT_EQ(shownToastKind(), "info: ");
    ASSERT_TRUE(TestWait::until([&] { return AuthUiEnvironment::lastOneTimeCode() != code; }));
    const QString resentCode = AuthUiEnvironment::lastOneTimeCode();
    typeKeys(scene->window(), resentCode);
    scene->click(item(QStringLiteral("verifyResetCodeButton")));
    ASSERT_TRUE(TestWait::until(
        [&] { return env.router().currentName() == QStringLiteral("resetPassword"); }));
    // The next screen's values travel in the route's extra data and not in its address. Step 3
    // opens a screen of its own, so the test passes the same two values by hand.
    const QVariantMap extra = env.router().currentState().extra.toMap();
    EXPECT_EQ(extra.value(QStringLiteral("phoneOrEmail")).toString(), ownerPhone);
    EXPECT_EQ(extra.value(QStringLiteral("otp")).toString(), resentCode);

    // Step 3: the new password twice; a mismatch is caught before anything is sent.
    open(QStringLiteral("ResetPasswordScreen { phoneOrEmail: '9876543210'; otp: '%1' }")
             .arg(resentCode));
    const QString newPassword = QStringLiteral("Fresh@5678");
    type(QStringLiteral("newPasswordField"), newPassword);
    // The one blank at the end is the whole difference, which shows that the passwords are
    // compared as typed, without trimming.
    type(QStringLiteral("confirmPasswordField"), newPassword + QStringLiteral(" "));
    pressEnter();
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("Passwords do not match")));

    // The confirm field still has the focus, so Backspace removes the extra blank and the two
    // passwords match.
    QTest::keyClick(scene->window(), Qt::Key_Backspace);
    scene->click(item(QStringLiteral("resetPasswordButton")));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(
        QStringLiteral("Password reset successful. Please login with your new password.")));
    EXPECT_EQ(shownToastKind(), "success: Success");
    EXPECT_TRUE(
        TestWait::until([&] { return env.router().location() == QStringLiteral("/login"); }));

    // The new password signs in.
    open(QStringLiteral("LoginScreen"));
    typeKeys(scene->window(), ownerPhone);
    pressEnter();
    typeKeys(scene->window(), newPassword);
    pressEnter();
    EXPECT_TRUE(TestWait::until(
        [&] { return env.session().status() == AuthStatusCubit::Status::Authenticated; }));
}

TEST_F(SignInFlowsTest, ResetScreenWithoutRouteValuesLeavesForTheFirstStep)
{
    // Neither phoneOrEmail nor otp is given, and without them a reset cannot be sent, so the
    // screen returns to where they are collected.
    open(QStringLiteral("ResetPasswordScreen"));
    EXPECT_TRUE(TestWait::until(
        [&] { return env.router().location() == QStringLiteral("/forgot-password"); }));
}

TEST_F(SignInFlowsTest, EveryScreenOpensWithoutWarningsInBothLayouts)
{
    // The reset screen gets values here because without them it leaves for the first step, as the
    // test above shows. Six screens in two sizes make twelve openings.
    const QString screens[] = {
        QStringLiteral("LoginScreen"),
        QStringLiteral("LoginScreen { initialTab: 1 }"),
        QStringLiteral("OtpVerificationScreen"),
        QStringLiteral("ForgotPasswordScreen"),
        QStringLiteral("ForgotPasswordOtpScreen"),
        QStringLiteral("ResetPasswordScreen { phoneOrEmail: 'a@b.co'; otp: '123456' }"),
    };
    for (const QString &screen : screens) {
        for (const QSize size : {QSize(400, 800), QSize(1280, 720)}) {
            SCOPED_TRACE(screen.toStdString() + " " + std::to_string(size.width()));
            open(screen, size.width(), size.height());
            // Gives warnings that come after the first frame, from bindings or animations, time to
            // appear before they are checked.
            TestWait::quietWindow();
            EXPECT_EQ(scene->qmlWarnings(), QString());
        }
    }
}

} // namespace
