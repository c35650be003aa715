// The profile driven like a user would, through the root view and the router, against the
// in-process stand-in service: language and theme from the header, the PIN change on the
// security page, each section's edit screen, the password change, the legal pages, the deletion
// steps, the logo upload and signing out.
#include "core/di/service_registry.h"
#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/localization/language_cubit.h"
#include "core/router/app_router.h"
#include "core/services/image_picker.h"
#include "core/services/image_picker_service.h"
#include "core/session/auth_status_cubit.h"
#include "core/storage/shared_pref.h"
#include "core/theme/app_theme_cubit.h"
#include "core/widgets/app_snackbar.h"
#include "core/widgets/state_city_picker.h"
#include "feature_registrations.h"
#include "features/auth/domain/usecases/auth_use_cases.h"
#include "features/profile/presentation/cubits/profile_cubit.h"
#include "features/profile/presentation/cubits/profile_section_form.h"
#include "password_hash.h"
#include "platform/app_paths.h"
#include "platform/prefs/preferences_store.h"
#include "platform/testing/test_wait.h"
#include "ui/auth/auth_ui_environment.h"
#include "ui/kit/kit_scene.h"

#include <QDir>
#include <QImage>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The number that profileSignIn puts in its login request, so the tests that call signIn vary only
// the password.
const QString profileOwnerPhone = QStringLiteral("9876543210");

// Signs in with that password; a refusal is written into *refused and gives nothing.
QCoro::Task<void> profileSignIn(QString password, std::optional<UserSession> *result,
                                QString *refused)
{
    // The password is taken by value, so the coroutine keeps its own copy across the co_await. The
    // two output pointers are only borrowed and must outlive the task; signIn sees to that by
    // waiting for it before its locals go. An exception ends as refusal text too, so a caller sees
    // every failure the same way: *result stays empty.
    try {
        LoginRequestModel request{.identifier = profileOwnerPhone, .password = password};
        const Either<Failure, UserSession> answer = co_await sl<LoginUseCase>()->call(request);
        if (answer.isRight())
            *result = answer.rightValue();
        else
            *refused = answer.leftValue().message;
    } catch (const std::exception &error) {
        *refused = QString::fromUtf8(error.what());
    }
}

// Answers the file dialog with the test's choice (none: the user cancelled).
class ChosenImagePicker : public ImagePicker
{
public:
    // Read at each call of pickImages, so a test can change it between two clicks. It starts out
    // empty, which means a test that sets nothing plays a cancelled dialog.
    std::optional<QStringList> choice;

    QCoro::Task<std::optional<QStringList>> pickImages(int) override
    {
        // The choice is copied and not used up, so the same files are given again until the test
        // sets something else. The int argument has no effect on the answer.
        std::optional<QStringList> chosen = choice;
        co_return chosen;
    }
};

// Fixture for the profile tests. GoogleTest builds a new one for each test, so each has its own
// environment, language cubit, root view and image folder. The helpers act through the view, while
// store() and shop() look straight at the service's data, which lets a test compare what the
// screen shows with what was kept.
class ProfileFlowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The root view is opened last, so it starts with the registrations made and AppLanguage
        // already following this test's cubit.
        configureSecurityDI();
        language = std::make_unique<LanguageCubit>();
        AppLanguage::instance().follow(language.get());
        openScene();
    }

    void TearDown() override
    {
        // The warnings belong to the scene, so they must be read before it is destroyed. A test
        // passes only if its last scene gave none.
        EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().toStdString();
        scene.reset();
        // AppLanguage is a shared instance that lives longer than the fixture, so it has to let go
        // of the cubit before the cubit is deleted. The view goes first, as it may still be
        // showing texts in that language.
        AppLanguage::instance().follow(nullptr);
        language.reset();
    }

    // Tests that want another size call scene.reset() first. Without that, make_unique would build
    // the new root view while the old one was still alive, because the assignment drops the old
    // one only afterwards.
    void openScene(int width = 1280, int height = 720)
    {
        scene = std::make_unique<KitScene>(QStringLiteral("QuilloApp { anchors.fill: parent }"),
                                           width, height);
        ASSERT_NE(scene->window(), nullptr) << scene->warnings().toStdString();
    }

    DemoStore &store() { return env.server().store(); }
    // Reads the record anew at each call, so a value taken earlier is a snapshot that does not
    // follow later saves. Shop 1 must exist, as the result is dereferenced unchecked.
    QJsonObject shop() { return *store().get(QStringLiteral("shops"), QStringLiteral("1")); }

    // Signs in through the use case and not through the login screen, so the page on show stays
    // where it is. The result is empty after a refusal; *refused is overwritten either way, and
    // with empty text after a success.
    std::optional<UserSession> signIn(const QString &password, QString *refused = nullptr)
    {
        std::optional<UserSession> session;
        QString refusal;
        QCoro::waitFor(profileSignIn(password, &session, &refusal));
        if (refused)
            *refused = refusal;
        return session;
    }

    // A failed ASSERT in a helper returns from that helper only, and the test goes on with its
    // next line. The same holds for openScene, openProfile, openSection and saveSection.
    void signInOwner() { ASSERT_TRUE(env.signInDemoOwner()); }

    // Needs a signed-in user who may read the store. A store name that is no longer empty is the
    // sign that the profile has arrived; settling afterwards keeps clicks from landing on a page
    // that is still moving.
    void openProfile()
    {
        env.router().push(QStringLiteral("/profile"));
        ASSERT_TRUE(TestWait::until([&] { return scene->text("profileStoreName") != ""; }));
        ASSERT_TRUE(env.waitUntilSettled(*scene));
    }

    // Waits until the page on top has closed and the profile shows alone.
    bool waitBackOnProfile(const QString &closedPage) const
    {
        // Both conditions are needed, since the router can name the profile while the closed page
        // is still on screen. Settling is waited for only once they hold, and a timeout in either
        // wait gives false.
        return TestWait::until([&] {
                   return env.router().currentLocation() == "/profile" && !scene->shown(closedPage);
               }) &&
               env.waitUntilSettled(*scene);
    }

    // Scrolls the profile so that the item shows.
    void scrollTo(const QString &objectName) const
    {
        // Works on the profile's own scroll area only. Inside an edit screen the tests call
        // scene->scrollTo with editProfileScroll instead.
        scene->scrollTo(QStringLiteral("profileScroll"), objectName);
    }

    // Looks the root item up again at each call, so it also works after a test has replaced the
    // scene.
    QString rootValue(const char *name) const
    {
        return scene->find(QStringLiteral("quilloApp"))->property(name).toString();
    }
    QString themeMode() const
    {
        const auto *theme =
            scene->find(QStringLiteral("quilloApp"))->property("appTheme").value<QObject *>();
        // A missing theme object gives an empty string, which equals neither "dark" nor "light",
        // so a wait for either simply keeps polling.
        return theme ? theme->property("mode").toString() : QString();
    }

    // Opens a section's edit screen from its card's Edit button and waits for its fields.
    void openSection(const QString &section, const QString &firstField)
    {
        // Object names are built from a prefix and the short name: "store" gives
        // profileEdit_store, and the field "storeName" gives profileInput_storeName. Renaming
        // either in the view breaks these lookups.
        const QString editButton = QStringLiteral("profileEdit_") + section;
        scrollTo(editButton);
        scene->click(editButton);
        ASSERT_TRUE(TestWait::until(
            [&] { return scene->shown(QStringLiteral("profileInput_") + firstField) != nullptr; }));
        ASSERT_TRUE(env.waitUntilSettled(*scene));
    }

    // Saves the open section and waits to be back on the profile.
    void saveSection()
    {
        // An earlier save leaves a toast with the very same text. Clearing it first makes sure
        // that the toast awaited below comes from this save.
        KitScene::dismissToast();
        scene->click(QStringLiteral("profileSaveButton"));
        ASSERT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("Profile updated successfully")))
            << AuthUiEnvironment::currentToast().toStdString();
        ASSERT_TRUE(waitBackOnProfile(QStringLiteral("editProfileSectionPage")))
            << scene->warnings().toStdString();
    }

    // The file dialog answers with the picker's choice from now on.
    static std::shared_ptr<ChosenImagePicker> useChosenImagePicker()
    {
        const auto picker = std::make_shared<ChosenImagePicker>();
        // The lambda holds the same shared picker that is returned to the test. A choice set
        // later, even with the page already open, is therefore the one the service hands out.
        ServiceRegistry::instance().registerSingleton<ImagePickerService>(
            [picker] { return std::make_shared<ImagePickerService>(picker); });
        return picker;
    }

    // A small PNG in the test's own folder, for the picker to choose.
    QString writeLogo()
    {
        const QString logo = imageFolder.filePath(QStringLiteral("logo.png"));
        QImage image(16, 16, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it is filled before it is saved.
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(logo, "PNG"));
        return logo;
    }

    // Members are destroyed in reverse order, so the environment with its server and router,
    // declared first, outlives the scene and the language cubit that work against it.
    AuthUiEnvironment env;
    std::unique_ptr<LanguageCubit> language;
    std::unique_ptr<KitScene> scene;
    // The folder and the logo in it are deleted with the fixture, so a path from writeLogo is good
    // only within its test.
    QTemporaryDir imageFolder;
};

} // namespace

TEST_F(ProfileFlowsTest, HeaderSwitchesLanguageAndThemeAndThePinChangesOnTheSecurityPage)
{
    // A PIN exists, so the security page offers to change it.
    ASSERT_TRUE(store().update(QStringLiteral("users"), QStringLiteral("1"),
                               {{QStringLiteral("appPinHash"), PasswordHash::make("1234")}}));
    // A narrow window, where the security page's PIN sheet fits.
    scene.reset();
    // Replaces the 1280 by 720 scene from SetUp before signing in, so nothing done so far is lost
    // with it.
    openScene(400, 800);
    signInOwner();
    openProfile();

    scene->click(QStringLiteral("profileLanguageButton"));
    scene->click(QStringLiteral("languageOption_hi"));
    ASSERT_TRUE(TestWait::until([&] { return rootValue("languageCode") == "hi"; }));
    // The store's name is the owner's data and not a translated text, so it reads the same in
    // Hindi.
    EXPECT_EQ(scene->text("profileStoreName"), "Annapurna Kirana Store");
    scene->click(QStringLiteral("profileLanguageButton"));
    scene->click(QStringLiteral("languageOption_en"));
    // English has to be back before the security page, because the PIN steps below are recognised
    // by their English titles and toast.
    ASSERT_TRUE(TestWait::until([&] { return rootValue("languageCode") == "en"; }));

    // Dark at once, and still dark when the client starts again.
    const QString before = themeMode();
    scene->click(QStringLiteral("profileThemeButton"));
    ASSERT_TRUE(TestWait::until([&] { return themeMode() == "dark"; }));
    // The theme changes on screen before the write is sure to have landed. The file is therefore
    // opened again at each poll, and the wait ends when the stored value says "dark".
    ASSERT_TRUE(TestWait::until([] {
        return PreferencesStore::open(AppPaths::preferencesFile())
                   ->string(AppThemeCubit::storageKey()) == QStringLiteral("dark");
    })) << "the choice never reached the settings file";
    // Plays a restart: the view goes, the cached preferences are dropped and loaded again, and
    // only then is a new view built. Loading must finish before openScene, or the new view could
    // start without the stored theme.
    scene.reset();
    SharedPref::resetForTesting();
    QCoro::waitFor(SharedPref::load());
    openScene(400, 800);
    // Checked without a wait, since the stored theme must be in force as soon as the view exists.
    EXPECT_EQ(themeMode(), "dark");
    openProfile();
    scene->click(QStringLiteral("profileThemeButton"));
    ASSERT_TRUE(TestWait::until([&] { return themeMode() == "light"; }));
    // Guards the checks above: had the theme been dark from the start, the wait for "dark" could
    // have passed without the first click doing anything.
    EXPECT_NE(before, "dark");
    // The suite's other views start from the theme they had.
    QCoro::waitFor(SharedPref::setString(AppThemeCubit::storageKey(), before));

    // The tile may lie below the 800-pixel window, so it is brought into view before the click.
    scrollTo(QStringLiteral("profileTile_security"));
    scene->click(QStringLiteral("profileTile_security"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("securityChangePin")));
    ASSERT_TRUE(env.waitUntilSettled(*scene)); // the page slides in; a click before lands elsewhere
    EXPECT_TRUE(scene->waitShown(QStringLiteral("securityPage")));

    // Current PIN on the keypad, then the new one and its confirmation.
    scene->click(QStringLiteral("securityChangePin"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("securityPinSheet")));
    // The keys lie over the page's "Remove PIN": a tap must reach only the sheet.
    for (const QChar digit : QStringLiteral("1234"))
        scene->click(QStringLiteral("securityPinKey") + digit);
    // The new PIN is asked for twice with the same digits, and only the title tells the steps
    // apart. Without this wait, the second "1357" could be typed while the sheet was still on the
    // first step.
    for (const char *step : {"Enter new PIN", "Confirm new PIN"}) {
        ASSERT_TRUE(TestWait::until([&] {
            return scene->text("securityPinSheetTitle") == QString::fromLatin1(step);
        })) << scene->text("securityPinSheetTitle").toStdString();
        // These digits come from the keyboard, while the current PIN was tapped on the sheet's
        // keys, so both ways of entering a PIN are covered.
        for (const QChar digit : QStringLiteral("1357"))
            QTest::keyClick(scene->window(), digit.toLatin1());
    }
    EXPECT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("PIN updated successfully")))
        << AuthUiEnvironment::currentToast().toStdString();
    ASSERT_TRUE(TestWait::until([&] { return !scene->shown(QStringLiteral("securityPinSheet")); }));
    const QString stored = store()
                               .get(QStringLiteral("users"), QStringLiteral("1"))
                               ->value(QStringLiteral("appPinHash"))
                               .toString();
    // Only a hash is stored, so it is tested with matches and not compared as text. The new PIN
    // must fit and the old one must no longer do so.
    EXPECT_TRUE(PasswordHash::matches(stored, QStringLiteral("1357")));
    EXPECT_FALSE(PasswordHash::matches(stored, QStringLiteral("1234")));
}

// Goes through the store, personal and business sections in turn. After each save the service's
// record is read first, then what the client shows or holds in its session. Each saveSection must
// have returned to the profile before the next section can be opened from its card.
TEST_F(ProfileFlowsTest, EachSectionIsEditedAndTheServiceKeepsIt)
{
    signInOwner();
    openProfile();

    openSection(QStringLiteral("store"), QStringLiteral("storeName"));
    // Typing replaces what the field held: the service ends up with exactly "Annapurna Fresh", not
    // with the old name and the new one joined.
    scene->typeInto(QStringLiteral("profileInput_storeName"), QStringLiteral("Annapurna Fresh"));
    scene->typeInto(QStringLiteral("profileInput_tagline"), QStringLiteral("Fresh every day"));
    saveSection();
    EXPECT_EQ(shop().value("name").toString(), "Annapurna Fresh");
    EXPECT_EQ(shop().value("tagline").toString(), "Fresh every day");
    ASSERT_TRUE(
        TestWait::until([&] { return scene->text("profileStoreName") == "Annapurna Fresh"; }));
    // The session keeps its own shop name, which has to follow the save without a new sign-in.
    EXPECT_EQ(env.session().shopName(), "Annapurna Fresh");

    openSection(QStringLiteral("personal"), QStringLiteral("ownerName"));
    // The stored state and city names are matched in the lists.
    ASSERT_TRUE(TestWait::until([&] {
        // The field may not be there yet, or may have no match while its list is loading; both
        // count as not ready and the wait goes on.
        const QQuickItem *city = scene->shown(QStringLiteral("profileField_city"));
        return city && city->property("selectedName").toString() == "Pune";
    }));
    scene->typeInto(QStringLiteral("profileInput_ownerName"), QStringLiteral("Rajesh K Sharma"));
    // A number that does not come to ten digits and a pincode with a seventh digit are refused
    // with a message, never cut.
    scene->scrollTo(QStringLiteral("editProfileScroll"), QStringLiteral("profileInput_pincode"));
    scene->typeInto(QStringLiteral("profileInput_pincode"), QStringLiteral("4110301"));
    // The field must still hold all seven digits. Had it cut the text to 411030, a wrong number
    // would have passed as a valid pincode without a word.
    EXPECT_EQ(scene->text("profileInput_pincode"), "4110301");
    scene->scrollTo(QStringLiteral("editProfileScroll"),
                    QStringLiteral("profileInput_alternatePhoneNumber"));
    // Eleven digits, one too many, and again the field keeps them all.
    scene->typeInto(QStringLiteral("profileInput_alternatePhoneNumber"),
                    QStringLiteral("98220123456"));
    EXPECT_EQ(scene->text("profileInput_alternatePhoneNumber"), "98220123456");
    // One attempt to save must report both bad fields, which is why two messages are awaited after
    // a single click.
    scene->click(QStringLiteral("profileSaveButton"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("profileFieldError_alternatePhoneNumber")));
    EXPECT_EQ(scene->text("profileFieldError_alternatePhoneNumber"),
              "Alternate phone number must be exactly 10 digits");
    ASSERT_TRUE(scene->waitShown(QStringLiteral("profileFieldError_pincode")));
    EXPECT_EQ(scene->text("profileFieldError_pincode"), "Pincode must be digits only, 6 at most");
    // The page scrolls to the first field in error before the test scrolls on.
    const QQuickItem *scroll = scene->shown(QStringLiteral("editProfileScroll"));
    // Takes the field's top edge in the scroll area's coordinates and asks that the whole field
    // lies inside. In an area 500 high, a field 60 high passes with its top anywhere from 0 to
    // 440.
    ASSERT_TRUE(TestWait::until([&] {
        const QQuickItem *error = scene->shown(QStringLiteral("profileField_alternatePhoneNumber"));
        const qreal top = error->mapToItem(scroll, QPointF(0, 0)).y();
        return top >= 0 && top + error->height() <= scroll->height();
    }));
    // A number given with its country code is saved as its ten digits, a pincode with a blank
    // as its six digits.
    scene->typeInto(QStringLiteral("profileInput_alternatePhoneNumber"),
                    QStringLiteral("+91 98220-12345"));
    scene->scrollTo(QStringLiteral("editProfileScroll"), QStringLiteral("profileInput_pincode"));
    scene->typeInto(QStringLiteral("profileInput_pincode"), QStringLiteral("411 030"));
    saveSection();
    EXPECT_EQ(shop().value("ownerName").toString(), "Rajesh K Sharma");
    // Typed as "+91 98220-12345": without the country code, the blank and the hyphen, 9822012345
    // is left.
    EXPECT_EQ(shop().value("alternatePhoneNumber").toString(), "9822012345");
    EXPECT_EQ(shop().value("pincode").toString(), "411030");
    // The test never touched the state or the city, so a save of the other fields must leave them
    // in place.
    EXPECT_EQ(shop().value("stateId").toInt(), 21);
    EXPECT_EQ(shop().value("cityId").toInt(), 25);
    // The owner's name edited here is also the user name held in the session.
    EXPECT_EQ(env.session().userName(), "Rajesh K Sharma");

    openSection(QStringLiteral("business"), QStringLiteral("panNumber"));
    // Eight characters, where the number accepted below has ten: five letters, four digits and a
    // letter.
    scene->typeInto(QStringLiteral("profileInput_panNumber"), QStringLiteral("ABCDE123"));
    scene->click(QStringLiteral("profileSaveButton"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("profileFieldError_panNumber")));
    EXPECT_EQ(scene->text("profileFieldError_panNumber"), "Invalid PAN format");
    // Lower case passes the format check, and the check after the save shows that it is stored as
    // typed, not turned into capitals.
    scene->typeInto(QStringLiteral("profileInput_panNumber"), QStringLiteral("abcde1234f"));
    saveSection();
    EXPECT_EQ(shop().value("panNumber").toString(), "abcde1234f");
    // The profile shows the saved section again, though no session figure changed.
    EXPECT_TRUE(TestWait::until([&] {
        const QQuickItem *chip = scene->shown(QStringLiteral("profileChip_pan_number"));
        // The value's object name says nothing of the field it belongs to, so it is searched for
        // inside the PAN chip and not in the whole scene.
        const auto *value =
            chip ? chip->findChild<QQuickItem *>(QStringLiteral("profileChipValue")) : nullptr;
        return value && value->property("text").toString() == "abcde1234f";
    }));
}

TEST_F(ProfileFlowsTest, AListThatFailsToLoadSaysSoAndRetryChoosesTheProfilesEntry)
{
    // The failed loads are logged as warnings; the view's own warnings are what this checks.
    QLoggingCategory::setFilterRules(QStringLiteral("network.warning=false"));
    signInOwner();
    openProfile();
    struct Case
    {
        const char *section;
        const char *firstField;
        // The request that is made to fail; errorRow is the item that must then report it, and
        // chosenField with chosenName is the selection that Retry must bring about.
        const char *path;
        const char *errorRow;
        const char *chosenField;
        const char *chosenName;
    };
    // The first two cases share the screen, the error row and the expected city, and differ only
    // in which of the two place lists fails.
    const Case cases[] = {
        {"personal", "ownerName", "/geo/states", "profileListError", "profileField_city", "Pune"},
        {"personal", "ownerName", "/geo/cities", "profileListError", "profileField_city", "Pune"},
        {"store", "storeName", "/store-types", "profileStoreTypeListError",
         "profileField_storeType", "Kirana / Grocery"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        // The fault is set before the section opens, because the screen asks for its lists on its
        // own. With times at -1 it stays in force for repeated requests until clearFaults.
        env.server().server().injectFault(
            QString::fromLatin1(c.path),
            Fault{.status = 500, .message = QStringLiteral("List unavailable"), .times = -1});
        openSection(QString::fromLatin1(c.section), QString::fromLatin1(c.firstField));
        const QString errorRow = QString::fromLatin1(c.errorRow);
        // The screen has settled with the list failed: the profile has arrived (its arrival asks
        // again for a list that failed before it) and no list is loading, so no load that began
        // under the fault answers after it is cleared and takes the row away before Retry.
        ASSERT_TRUE(TestWait::until([&] {
            // The loading states are read from the form's own cubits, as the error row alone does
            // not tell whether another request is still under way. While the page or its form is
            // missing, the wait just goes on.
            QQuickItem *page = scene->shown(QStringLiteral("editProfileSectionPage"));
            const auto *form = page ? page->findChild<ProfileSectionForm *>() : nullptr;
            return form && form->profileCubit()->hasProfile() &&
                   form->profileCubit()->status() != ActionStatus::Loading &&
                   form->places()->statesStatus() != ActionStatus::Loading &&
                   form->places()->citiesStatus() != ActionStatus::Loading &&
                   scene->shown(errorRow);
        }));
        // The text is the one given to the fault, so the row shows the service's message and not a
        // general one.
        EXPECT_EQ(scene->shown(errorRow)->property("message").toString(), "List unavailable");

        env.server().server().clearFaults();
        scene->scrollTo(QStringLiteral("editProfileScroll"), errorRow);
        // The button is named after its row: profileListError gives profileListErrorRetry.
        scene->click(errorRow + QStringLiteral("Retry"));
        EXPECT_TRUE(TestWait::until([&] {
            const QQuickItem *chosen = scene->shown(QString::fromLatin1(c.chosenField));
            return chosen && chosen->property("selectedName").toString() == c.chosenName;
        }));
        EXPECT_FALSE(scene->shown(errorRow));
        // Leaves without saving, so the next case starts from the same stored profile.
        scene->click(QStringLiteral("editProfileBack"));
        ASSERT_TRUE(waitBackOnProfile(QStringLiteral("editProfileSectionPage")));
    }
    // Filter rules hold for the whole process, so they are set back for the tests that follow.
    QLoggingCategory::setFilterRules(QString());
}

// First a mistyped confirmation, then a real change, proved by signing in with the old and the new
// password. Signing out comes last because it takes the profile away.
TEST_F(ProfileFlowsTest, ThePasswordChangesThenTheOwnerSignsOut)
{
    signInOwner();
    openProfile();

    scene->click(QStringLiteral("profileTile_resetPassword"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("currentPasswordInput")));
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    scene->typeInto(QStringLiteral("currentPasswordInput"), QStringLiteral("Demo@1234"));
    scene->typeInto(QStringLiteral("newPasswordInput"), QStringLiteral("Fresh@2024"));
    scene->typeInto(QStringLiteral("confirmPasswordInput"), QStringLiteral("Fresh@2025"));
    scene->click(QStringLiteral("updatePasswordButton"));
    EXPECT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("both password should be same")));
    // Only the confirmation is typed again. The save that follows works, so the refused attempt
    // must have left the other two fields filled.
    scene->typeInto(QStringLiteral("confirmPasswordInput"), QStringLiteral("Fresh@2024"));
    scene->click(QStringLiteral("updatePasswordButton"));
    EXPECT_TRUE(AuthUiEnvironment::waitForToast(QStringLiteral("Password changed successfully")));
    ASSERT_TRUE(waitBackOnProfile(QStringLiteral("profileResetPasswordPage")));

    QString refusal;
    // The refused sign-in logs its failure; that line is expected here.
    QLoggingCategory::setFilterRules(QStringLiteral("network.warning=false"));
    // The service itself must refuse the old password; the toast alone would not prove the change.
    EXPECT_FALSE(signIn(QStringLiteral("Demo@1234"), &refusal));
    QLoggingCategory::setFilterRules(QString());
    EXPECT_FALSE(refusal.isEmpty());
    EXPECT_TRUE(signIn(QStringLiteral("Fresh@2024")));

    // Cancelling asks nothing of the session; confirming signs out.
    scene->click(QStringLiteral("profileSignOut"));
    scene->click(QStringLiteral("signOutCancel"));
    // Nothing is supposed to happen, so there is no condition to wait for. The pause gives a
    // wrongly started sign-out time to show itself.
    TestWait::quietWindow();
    // location() still names the dashboard beneath, while currentLocation() would give the pushed
    // profile page. A sign-out changes location() to "/login", so that is the one to watch.
    EXPECT_EQ(env.router().location(), "/dashboard");
    scene->click(QStringLiteral("profileSignOut"));
    scene->click(QStringLiteral("signOutConfirm"));
    ASSERT_TRUE(TestWait::until([&] { return env.router().location() == "/login"; }));
}

TEST_F(ProfileFlowsTest, ARefusedReadOfTheStoreLeavesTheRestOfTheProfileUsable)
{
    // The service refuses the store's details to the delivery staff member: their error with
    // Retry stands where the header and the three cards would, and the settings, the account
    // actions and Sign Out stay.
    ASSERT_TRUE(env.signInDemoDelivery());
    QLoggingCategory::setFilterRules(QStringLiteral("network.warning=false"));
    const QString refusal = QStringLiteral("Only owners and managers can see the shop's details");
    // The refusal is injected at the server, so that clearing the fault later lets the same
    // signed-in user's Retry succeed.
    env.server().server().injectFault(QStringLiteral("/shops/1/details"),
                                      Fault{.status = 403, .message = refusal, .times = -1});
    // openProfile would not do here: it waits for the store's name, which does not come while the
    // request is refused.
    env.router().push(QStringLiteral("/profile"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("profileLoadError")));
    ASSERT_TRUE(env.waitUntilSettled(*scene));
    EXPECT_EQ(scene->shown(QStringLiteral("profileLoadError"))->property("message").toString(),
              refusal);
    EXPECT_EQ(scene->shown(QStringLiteral("profileStoreName")), nullptr);
    for (const char *tile : {"profileTile_receiptSettings", "profileTile_security"}) {
        scrollTo(QString::fromLatin1(tile));
        EXPECT_NE(scene->shown(QString::fromLatin1(tile)), nullptr) << tile;
    }
    scrollTo(QStringLiteral("profileSignOut"));
    // Opening the dialog and cancelling shows that the button still works, and keeps the session
    // for the Retry below.
    scene->click(QStringLiteral("profileSignOut"));
    scene->click(QStringLiteral("signOutCancel"));

    // Once the service answers, Retry brings the store's sections.
    env.server().server().clearFaults();
    scene->scrollTo(QStringLiteral("profileScroll"), QStringLiteral("helpRetryButton"));
    scene->click(QStringLiteral("helpRetryButton"));
    EXPECT_TRUE(TestWait::until([&] { return scene->text("profileStoreName") != ""; }));
    // The error must give way to the store's sections and not stay beside them.
    EXPECT_EQ(scene->shown(QStringLiteral("profileLoadError")), nullptr);
    QLoggingCategory::setFilterRules(QString());
}

TEST_F(ProfileFlowsTest, ATapOnTheLanguageSheetLeavesTheTileBeneathItAlone)
{
    scene.reset();
    // The sheet and the tile have to overlap, so this test also uses the narrow window.
    openScene(400, 800);
    signInOwner();
    openProfile();
    scene->click(QStringLiteral("profileLanguageButton"));
    ASSERT_TRUE(scene->waitShown(QStringLiteral("languageOption_hi")));

    // The page scrolled so that its security tile lies right under the sheet's Hindi row.
    QQuickItem *scroll = scene->shown(QStringLiteral("profileScroll"));
    ASSERT_NE(scroll, nullptr);
    const QQuickItem *row = scene->shown(QStringLiteral("languageOption_hi"));
    const QQuickItem *tile = scene->shown(QStringLiteral("profileTile_security"));
    ASSERT_NE(tile, nullptr);
    const qreal rowY = row->mapToScene(QPointF(0, row->height() / 2)).y();
    const qreal tileY = tile->mapToScene(QPointF(0, tile->height() / 2)).y();
    // The sheet stays put while the page scrolls. With the tile's middle at 700, the row's at 500
    // and contentY at 100, contentY becomes 300 and the tile moves up by 200, right behind the
    // row.
    scroll->setProperty("contentY", scroll->property("contentY").toReal() + tileY - rowY);
    // The layout has to catch up with the new scroll position before the overlap is measured.
    ASSERT_TRUE(QQuickTest::qWaitForPolish(scene->window(), TestWait::budgetMs()));
    const QPointF tap = row->mapToScene(QPointF(row->width() / 2, row->height() / 2));
    // Without the tile under the tap point the test would pass for the wrong reason, so the
    // overlap is checked first.
    ASSERT_TRUE(tile->contains(tile->mapFromScene(tap))) << "nothing lies under the row";

    // Clicks a point of the window without naming an item, so it is the window that decides which
    // item receives the tap.
    QTest::mouseClick(scene->window(), Qt::LeftButton, {}, tap.toPoint());
    ASSERT_TRUE(TestWait::until([&] { return rootValue("languageCode") == "hi"; }));
    // A tap on the tile would have opened the security page with the same release.
    EXPECT_EQ(env.router().currentLocation().toStdString(), "/profile");
}

TEST_F(ProfileFlowsTest, LegalPagesAndDeletionStepsOpenInDialogs)
{
    signInOwner();
    openProfile();

    struct Case
    {
        const char *tile;
        const char *title;
        // A phrase from the page's text. It is searched for together with the title in the same
        // body, so a heading alone is not enough.
        const char *bodyPart;
    };
    const Case legalPages[] = {{"profileTile_privacy", "Privacy Policy", "never sold"},
                               {"profileTile_terms", "Terms & Conditions", "lawful trade"}};
    for (const Case &page : legalPages) {
        SCOPED_TRACE(page.tile);
        scrollTo(QString::fromLatin1(page.tile));
        scene->click(QString::fromLatin1(page.tile));
        // The dialog is a popup: its items show it.
        ASSERT_TRUE(TestWait::until([&] {
            const QString body = scene->text("legalPageBody");
            return body.contains(QString::fromLatin1(page.title)) &&
                   body.contains(QString::fromLatin1(page.bodyPart));
        })) << scene->text("legalPageBody").toStdString();
        scene->click(QStringLiteral("legalPageClose"));
        // The next tile can be clicked only when this dialog is gone, and the next page's text
        // must not be confused with the one still on show.
        ASSERT_TRUE(
            TestWait::until([&] { return !scene->shown(QStringLiteral("legalPageBody")); }));
    }

    // The steps only inform: closing deletes nothing.
    scrollTo(QStringLiteral("profileTile_deleteAccount"));
    scene->click(QStringLiteral("profileTile_deleteAccount"));
    // Waiting for the third step makes sure that the list is filled before the first one is read.
    ASSERT_TRUE(scene->waitShown(QStringLiteral("deleteAccountStep_3")));
    EXPECT_EQ(scene->shown(QStringLiteral("deleteAccountStep_1"))->property("modelData").toString(),
              "Export the reports you want to keep.");
    ASSERT_TRUE(scene->waitShown(QStringLiteral("deleteAccountNote")));
    // The note is made up of several child items, so the sentence is looked for in each of them; a
    // child without a text property reads as empty.
    const auto noteParts = scene->shown(QStringLiteral("deleteAccountNote"))->childItems();
    EXPECT_TRUE(std::any_of(noteParts.cbegin(), noteParts.cend(), [](const QQuickItem *part) {
        return part->property("text").toString() == "This action is permanent.";
    }));
    scene->click(QStringLiteral("deleteAccountClose"));
    ASSERT_TRUE(
        TestWait::until([&] { return !scene->shown(QStringLiteral("deleteAccountStep_1")); }));
    EXPECT_TRUE(store().get(QStringLiteral("shops"), QStringLiteral("1")));
    EXPECT_EQ(env.router().currentLocation(), "/profile");
}

TEST_F(ProfileFlowsTest, AFailedFetchOfTheDeletionStepsSaysSoAndATapAsksAgain)
{
    // The failed fetch is logged as a warning; the view's own warnings are what this checks.
    QLoggingCategory::setFilterRules(QStringLiteral("network.warning=false"));
    signInOwner();
    openProfile();
    // No times is given here, and the second tap below succeeds without clearFaults: the one
    // failed fetch uses the fault up.
    env.server().server().injectFault(QStringLiteral("/auth/account-deletion-steps"),
                                      Fault{.status = 500});
    scrollTo(QStringLiteral("profileTile_deleteAccount"));
    scene->click(QStringLiteral("profileTile_deleteAccount"));
    // The expected text is looked up by its key, so a reworded message does not break the test.
    EXPECT_TRUE(
        AuthUiEnvironment::waitForToast(AppLocalizations::tr(QStringLiteral("err_deletion_steps"))))
        << AuthUiEnvironment::currentToast().toStdString();
    EXPECT_FALSE(scene->shown(QStringLiteral("deleteAccountStep_1")));

    KitScene::dismissToast();
    scrollTo(QStringLiteral("profileTile_deleteAccount"));
    // The tile must ask the service again, not remember the failure of the first tap.
    scene->click(QStringLiteral("profileTile_deleteAccount"));
    EXPECT_TRUE(scene->waitShown(QStringLiteral("deleteAccountStep_1")));
    scene->click(QStringLiteral("deleteAccountClose"));
    QLoggingCategory::setFilterRules(QString());
}

TEST_F(ProfileFlowsTest, TheLogoBadgeUploadsThePickedImage)
{
    // Registered before the profile opens; its choice is still empty, which makes the first click
    // below a cancelled one.
    const auto picker = useChosenImagePicker();
    const QString logo = writeLogo();
    signInOwner();
    openProfile();
    const QJsonValue logoBefore = shop().value("logo");

    // A cancelled choice sends nothing.
    scene->click(QStringLiteral("profileLogoBadge"));
    // As nothing should follow a cancelled dialog, the test lets some time pass and then checks
    // that neither the logo nor the toast has changed.
    TestWait::quietWindow();
    EXPECT_EQ(shop().value("logo"), logoBefore);
    EXPECT_EQ(AuthUiEnvironment::currentToast(), QString());

    picker->choice = QStringList{logo};
    scene->click(QStringLiteral("profileLogoBadge"));
    EXPECT_TRUE(AuthUiEnvironment::waitForToast(
        AppLocalizations::tr(QStringLiteral("shop_logo_upload_success"))))
        << AuthUiEnvironment::currentToast().toStdString();
    const QString stored = shop().value("logo").toString();
    // Only the ending is checked, so the service is free to store the image under a name of its
    // own.
    EXPECT_TRUE(stored.endsWith(u".png")) << stored.toStdString();
}

TEST_F(ProfileFlowsTest, ALogoUploadedWhileEditingTheStoreKeepsWhatTheOwnerTyped)
{
    const auto picker = useChosenImagePicker();
    const QString logo = writeLogo();
    signInOwner();
    openProfile();
    // Kept for comparison with a field that the test leaves alone.
    const QString storedName = scene->text("profileStoreName");

    openSection(QStringLiteral("store"), QStringLiteral("storeName"));
    // Typed but not saved, so at the time of the upload this text exists only in the form.
    scene->typeInto(QStringLiteral("profileInput_tagline"), QStringLiteral("Open till midnight"));
    picker->choice = QStringList{logo};
    KitScene::dismissToast();
    // The edit screen has its own logo button; the badge used in the test before belongs to the
    // profile page.
    scene->click(QStringLiteral("profileLogoButton"));
    ASSERT_TRUE(AuthUiEnvironment::waitForToast(
        AppLocalizations::tr(QStringLiteral("shop_logo_upload_success"))))
        << AuthUiEnvironment::currentToast().toStdString();
    ASSERT_TRUE(shop().value("logo").toString().endsWith(u".png"));

    // The profile read again after the upload fills only what the owner left alone.
    EXPECT_EQ(scene->text("profileInput_tagline"), "Open till midnight");
    EXPECT_EQ(scene->text("profileInput_storeName"), storedName);
    saveSection();
    // The text must also reach the service, which shows that the form still counted the tagline as
    // changed after the upload.
    EXPECT_EQ(shop().value("tagline").toString(), "Open till midnight");
}

// Writes the sign-out, deletion-steps and legal-page dialogs at a narrow and a wide size, light
// and dark, English and Hindi, to the folder named by QUILLO_PROFILE_SHOTS, for a person to
// look at.
TEST_F(ProfileFlowsTest, DialogScreenshots)
{
    // Without the variable the test is skipped, so normal runs write no files. The folder must
    // already exist, since saving an image does not create it.
    const QString folder = qEnvironmentVariable("QUILLO_PROFILE_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set QUILLO_PROFILE_SHOTS to a folder";
    struct Dialog
    {
        // Starts the picture's file name. The other three are object names: what to click, what
        // must show before the picture is taken, and what closes the dialog again.
        const char *name;
        const char *opener;
        const char *shownPart;
        const char *closer;
    };
    const Dialog dialogs[] = {
        {"sign_out", "profileSignOut", "signOutConfirm", "signOutCancel"},
        {"delete_account", "profileTile_deleteAccount", "deleteAccountStep_3",
         "deleteAccountClose"},
        {"privacy", "profileTile_privacy", "legalPageBody", "legalPageClose"}};
    const QSize sizes[] = {{400, 800}, {1280, 720}};
    // Read before the loops change the theme, so that it can be put back at the end.
    const QString startTheme = themeMode();
    signInOwner();
    for (const QSize size : sizes) {
        scene.reset();
        openScene(size.width(), size.height());
        openProfile();
        for (const char *theme : {"light", "dark"}) {
            // Fetched from the current scene each time, because each size builds a new root view
            // and a pointer from the old one would dangle.
            auto *themeHolder =
                scene->find(QStringLiteral("quilloApp"))->property("appTheme").value<QObject *>();
            // The theme is known here only as a QObject, so its method is called by name.
            QMetaObject::invokeMethod(themeHolder, "setThemeMode",
                                      Q_ARG(QString, QString::fromLatin1(theme)));
            for (const char *code : {"en", "hi"}) {
                // Set on the fixture's own cubit and not through the header button; the wait below
                // makes sure that the root view has followed.
                language->setLanguage(QString::fromLatin1(code));
                ASSERT_TRUE(TestWait::until([&] { return rootValue("languageCode") == code; }));
                for (const Dialog &dialog : dialogs) {
                    scrollTo(QString::fromLatin1(dialog.opener));
                    scene->click(QString::fromLatin1(dialog.opener));
                    ASSERT_TRUE(scene->waitShown(QString::fromLatin1(dialog.shownPart)));
                    // Names a picture by dialog, size, theme and language, as in
                    // sign_out_400x800_dark_hi.png. Four dialogs, two sizes, two themes and two
                    // languages make 32 pictures.
                    scene->window()->grabWindow().save(QDir(folder).filePath(
                        QStringLiteral("%1_%2x%3_%4_%5.png")
                            .arg(QString::fromLatin1(dialog.name))
                            .arg(size.width())
                            .arg(size.height())
                            .arg(QString::fromLatin1(theme), QString::fromLatin1(code))));
                    scene->click(QString::fromLatin1(dialog.closer));
                    // A dialog still on its way out would cover the next opener and show in the
                    // next picture.
                    ASSERT_TRUE(TestWait::until(
                        [&] { return !scene->shown(QString::fromLatin1(dialog.shownPart)); }));
                }
            }
        }
    }
    // The loops end in dark and Hindi, so the language and the stored theme are put back for the
    // tests that follow.
    language->setLanguage(QStringLiteral("en"));
    QCoro::waitFor(SharedPref::setString(AppThemeCubit::storageKey(), startTheme));
}
