/*
 * Checks how LanguageCubit reads, normalises, stores and announces the chosen language. The
 * fixture imitates process restarts by dropping the in-memory SharedPref, rewriting the settings
 * file and loading it again. A cubit built after that takes its first code from the loaded
 * settings. A change shows at once in the cubit and in SharedPref, but reaches listeners and the
 * file later, so the tests poll for those two.
 */
#include "core/localization/language_cubit.h"
#include "core/localization/language_test_support.h"
#include "core/storage/shared_pref.h"
#include "platform/app_paths.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

class LanguageCubitTest : public ::testing::Test
{
protected:
    void SetUp() override { restartWithStoredLanguage(std::nullopt); }
    void TearDown() override { language_test_support::finishLanguageWrites(); }

    // A fresh process whose settings file holds `stored` (nothing when absent).
    static void restartWithStoredLanguage(const std::optional<QString> &stored)
    {
        // The order matters: the old store is dropped before its file is removed, and the load
        // comes last so that it sees the value written here.
        SharedPref::resetForTesting();
        QFile::remove(AppPaths::preferencesFile());
        if (stored) {
            auto store = PreferencesStore::open(AppPaths::preferencesFile());
            // Blocks until the write is done; otherwise the load below could read a file without
            // the value.
            QCoro::waitFor(store->setString(LanguageCubit::storageKey(), *stored));
        }
        QCoro::waitFor(SharedPref::load());
    }
};

TEST_F(LanguageCubitTest, StartsFromTheStoredChoiceWhenMade)
{
    // The stored code is matched exactly: "HI" and "hindi" both start in English, just like the
    // unsupported "fr".
    const std::pair<std::optional<QString>, QString> cases[] = {
        {std::nullopt, QStringLiteral("en")},
        {QStringLiteral("hi"), QStringLiteral("hi")},
        {QStringLiteral("en"), QStringLiteral("en")},
        {QStringLiteral("HI"), QStringLiteral("en")},
        {QStringLiteral("hindi"), QStringLiteral("en")},
        {QStringLiteral("fr"), QStringLiteral("en")},
        {QString(), QStringLiteral("en")},
    };
    for (const auto &[stored, expected] : cases) {
        restartWithStoredLanguage(stored);
        LanguageCubit cubit;
        EXPECT_EQ(cubit.languageCode(), expected)
            << stored.value_or(QStringLiteral("(none)")).toStdString();
    }
}

TEST_F(LanguageCubitTest, SetLanguageStoresAndEmitsTheNormalisedCode)
{
    LanguageCubit cubit;
    QStringList delivered;
    cubit.listen(&cubit, [&](const LanguageState &state) { delivered << state.languageCode; });
    // Neighbouring cases end in different codes (hi, en, hi, en), so each call is a real change
    // and gives one delivery.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("hi"), QStringLiteral("hi")},
        {QStringLiteral("fr"), QStringLiteral("en")},
        {QStringLiteral("hi"), QStringLiteral("hi")},
        {QString(), QStringLiteral("en")},
    };
    for (const auto &[code, expected] : cases) {
        cubit.setLanguage(code);
        EXPECT_EQ(cubit.languageCode(), expected);
        EXPECT_EQ(SharedPref::getString(LanguageCubit::storageKey()), expected);
    }
    // The stored language first (emitted while the holder was made), then every change.
    const QStringList expected{QStringLiteral("en"), QStringLiteral("hi"), QStringLiteral("en"),
                               QStringLiteral("hi"), QStringLiteral("en")};
    EXPECT_TRUE(TestWait::until([&] { return delivered == expected; }))
        << delivered.join(u' ').toStdString();
}

TEST_F(LanguageCubitTest, ToggleSwitchesBetweenEnglishAndHindi)
{
    LanguageCubit cubit;
    cubit.toggleLanguage();
    EXPECT_EQ(cubit.languageCode(), QStringLiteral("hi"));
    cubit.toggleLanguage();
    EXPECT_EQ(cubit.languageCode(), QStringLiteral("en"));
}

TEST_F(LanguageCubitTest, ChoiceSurvivesARestart)
{
    {
        // The cubit is gone before the write is awaited, so the write must not depend on its
        // lifetime.
        LanguageCubit cubit;
        cubit.setLanguage(QStringLiteral("hi"));
    }
    // The write is not awaited by setLanguage; it reaches the file shortly after.
    ASSERT_TRUE(TestWait::until(
        [] { return language_test_support::storedLanguageOnDisk() == QStringLiteral("hi"); }));

    // Drops the values held in memory, so that "hi" can only come from the file.
    SharedPref::resetForTesting();
    QCoro::waitFor(SharedPref::load());
    LanguageCubit afterRestart;
    EXPECT_EQ(afterRestart.languageCode(), QStringLiteral("hi"));
}

TEST_F(LanguageCubitTest, PickerOffersEnglishThenHindi)
{
    // A list comparison, so the order of the options counts as well as their content.
    const QList<LanguageOption> expected{{QStringLiteral("en"), QStringLiteral("language_english")},
                                         {QStringLiteral("hi"), QStringLiteral("language_hindi")}};
    EXPECT_EQ(LanguageCubit::languageOptions(), expected);
}
