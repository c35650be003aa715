#pragma once

#include "core/localization/app_language.h"
#include "core/localization/language_cubit.h"
#include "core/storage/shared_pref.h"
#include "platform/app_paths.h"
#include "platform/prefs/preferences_store.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <functional>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// Settings for language tests: each test starts as a fresh process with an empty settings file
// and ends only when its language writes (started, not awaited, by LanguageCubit) are on disk,
// so that none lands in the next test's file.
namespace language_test_support {
inline std::optional<QString> storedLanguageOnDisk()
{
    return PreferencesStore::open(AppPaths::preferencesFile())->string(LanguageCubit::storageKey());
}

inline void startWithEmptySettings()
{
    SharedPref::resetForTesting();
    QFile::remove(AppPaths::preferencesFile());
    QCoro::waitFor(SharedPref::load());
}

inline void finishLanguageWrites()
{
    const QString held = SharedPref::getString(LanguageCubit::storageKey(), QStringLiteral("en"));
    EXPECT_TRUE(TestWait::until([&] {
        return storedLanguageOnDisk().value_or(QStringLiteral("en")) == held;
    })) << "the chosen language never reached the settings file";
    // The writes of one store land in order; let the last ones, of the same value, finish.
    TestWait::quietWindow();
    SharedPref::resetForTesting();
}

// Runs `step` once with the application shown in English and once in Hindi, handing it the
// language's code; English follows again afterwards.
inline void inEachLanguage(const std::function<void(const QString &code)> &step)
{
    LanguageCubit language;
    AppLanguage::instance().follow(&language);
    for (const QString &code : {QStringLiteral("en"), QStringLiteral("hi")}) {
        SCOPED_TRACE(code.toStdString());
        language.setLanguage(code);
        ASSERT_TRUE(TestWait::until([&] { return AppLanguage::currentCode() == code; }));
        step(code);
    }
    AppLanguage::instance().follow(nullptr);
}

// A test whose application follows a language state holder of its own, from an empty settings
// file on.
class FollowedLanguageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        startWithEmptySettings();
        m_cubit = std::make_unique<LanguageCubit>();
        AppLanguage::instance().follow(m_cubit.get());
    }
    void TearDown() override
    {
        AppLanguage::instance().follow(nullptr);
        m_cubit.reset();
        finishLanguageWrites();
    }

    std::unique_ptr<LanguageCubit> m_cubit;
};
} // namespace language_test_support
