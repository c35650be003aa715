/*
 * Checks that the application-wide language follows the LanguageCubit it was last given. The tests
 * make a cubit, hand it to the AppLanguage singleton with follow, change the code on the cubit and
 * read the effects on the current code, the default QLocale, the codeChanged signal and the
 * translated texts. The singleton outlives the tests, so the fixture detaches it afterwards and
 * waits for pending settings writes.
 */
#include "core/localization/app_language.h"
#include "core/localization/app_localizations.h"
#include "core/localization/language_cubit.h"
#include "core/localization/language_test_support.h"
#include "core/storage/shared_pref.h"
#include "platform/app_paths.h"
#include "platform/testing/test_wait.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

class AppLanguageTest : public ::testing::Test
{
protected:
    void SetUp() override { language_test_support::startWithEmptySettings(); }
    void TearDown() override
    {
        AppLanguage::instance().follow(nullptr);
        language_test_support::finishLanguageWrites();
    }

    // The change is delivered after setLanguage returns, as every state of a holder.
    static void switchTo(LanguageCubit &cubit, const QString &code)
    {
        cubit.setLanguage(code);
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(TestWait::until([&] { return AppLanguage::currentCode() == code; }));
    }

    static QString translated(const char *context, const char *text)
    {
        return QCoreApplication::translate(context, text);
    }
};

TEST_F(AppLanguageTest, FollowsTheHolderAndSetsTheDefaultLocale)
{
    LanguageCubit cubit;
    AppLanguage::instance().follow(&cubit);
    EXPECT_EQ(AppLanguage::currentCode(), QStringLiteral("en"));
    EXPECT_EQ(QLocale().name(), QStringLiteral("en_IN"));

    // Made after follow, so the spy counts only what is emitted from here on.
    QSignalSpy changes(&AppLanguage::instance(), &AppLanguage::codeChanged);
    switchTo(cubit, QStringLiteral("hi"));
    EXPECT_EQ(QLocale().name(), QStringLiteral("hi_IN"));
    EXPECT_EQ(AppLocalizations::tr(QStringLiteral("nav_home")), QStringLiteral("होम"));
    EXPECT_EQ(AppLocalizations::trArgs(QStringLiteral("dash_n_orders"),
                                       {{QStringLiteral("count"), QStringLiteral("4")}}),
              QStringLiteral("4 ऑर्डर"));

    // Choosing the same code again must not signal. The quiet window gives a late second signal
    // time to arrive before the count is read.
    cubit.setLanguage(QStringLiteral("hi"));
    TestWait::quietWindow();
    EXPECT_EQ(changes.size(), 1);
}

TEST_F(AppLanguageTest, FallsBackToEnglishWhenTheHolderGoes)
{
    auto cubit = std::make_unique<LanguageCubit>();
    AppLanguage::instance().follow(cubit.get());
    switchTo(*cubit, QStringLiteral("hi"));

    cubit.reset();
    // Read without waiting, so the fallback has to happen while the cubit is being destroyed.
    EXPECT_EQ(AppLanguage::currentCode(), QStringLiteral("en"));
    EXPECT_EQ(AppLanguage::instance().cubit(), nullptr);
}

TEST_F(AppLanguageTest, QtTranslationServesTextKeysAndLeavesOtherTextsAlone)
{
    LanguageCubit cubit;
    AppLanguage::instance().follow(&cubit);
    switchTo(cubit, QStringLiteral("hi"));

    // QML files loaded without a URL translate with an empty context.
    EXPECT_EQ(translated("", "select_language"), QStringLiteral("भाषा चुनें"));
    // An unknown snake_case key gives the generic error text, while "OK" below comes back
    // unchanged.
    EXPECT_EQ(translated("", "no_such_key"), QStringLiteral("कुछ गलत हो गया, कृपया पुनः प्रयास करें"));
    EXPECT_EQ(translated("", ""), QString());
    // Qt's own texts keep their wording; a text key is served in any context.
    EXPECT_EQ(translated("QPlatformTheme", "OK"), QStringLiteral("OK"));
    EXPECT_EQ(translated("QPlatformTheme", "cancel"), QStringLiteral("रद्द करें"));

    switchTo(cubit, QStringLiteral("en"));
    EXPECT_EQ(translated("", "select_language"), QStringLiteral("Select Language"));
}
