/*
 * Drives the app theme from the stored setting through to the palette: an AppThemeCubit reads and
 * writes the mode through SharedPref, and a ThemeQml attached to it turns the mode into colours.
 * SharedPref is shared by the whole process and backed by one preferences file, so the fixture
 * resets and reloads it around the tests and plays a restart by dropping the memory but not the
 * file. Writes reach the disk in the background and listeners hear through the event loop, so the
 * tests poll the file and process events before judging either.
 */
#include "core/storage/shared_pref.h"
#include "core/theme/app_theme_cubit.h"
#include "core/theme/theme_qml.h"
#include "platform/app_paths.h"
#include "platform/prefs/preferences_store.h"
#include "platform/testing/test_wait.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

class AppThemeCubitTest : public ::testing::Test
{
protected:
    void SetUp() override { startProcess(); }
    // Clears only the shared state; a settings file may stay behind, and the next SetUp() removes
    // it.
    void TearDown() override { SharedPref::resetForTesting(); }

    // A fresh process that finds the settings an earlier run left behind.
    static void restartProcess()
    {
        // The file is left in place, unlike in startProcess(), so load() has to bring the values
        // back from disk.
        SharedPref::resetForTesting();
        QCoro::waitFor(SharedPref::load());
    }
    static void startProcess()
    {
        SharedPref::resetForTesting();
        QFile::remove(AppPaths::preferencesFile());
        QCoro::waitFor(SharedPref::load());
    }
    static void storeFromEarlierRun(const QString &mode)
    {
        // Shared state goes first, so the separate store opened below is what puts the mode in the
        // file.
        SharedPref::resetForTesting();
        auto store = PreferencesStore::open(AppPaths::preferencesFile());
        QCoro::waitFor(store->setString(AppThemeCubit::storageKey(), mode));
        // The store is let go before restartProcess() loads the same file.
        store.reset();
        restartProcess();
    }
    // Whether the settings file holds the mode, as the next run would read it (the write runs
    // in the background).
    static bool storedOnDisk(const QString &mode)
    {
        return TestWait::until([&mode] {
            // Opens the store anew on each poll and bypasses SharedPref, whose value in memory
            // would match before the write has landed.
            return PreferencesStore::open(AppPaths::preferencesFile())
                       ->string(AppThemeCubit::storageKey()) == mode;
        });
    }
};

TEST_F(AppThemeCubitTest, StartsFromTheStoredMode)
{
    // Matching is exact: "Dark" is as unknown as "sepia", and both start the cubit in system mode.
    const struct
    {
        const char *stored;
        AppThemeMode mode;
    } cases[] = {{"dark", AppThemeMode::dark},
                 {"light", AppThemeMode::light},
                 {"Dark", AppThemeMode::system},
                 {"sepia", AppThemeMode::system}};
    for (const auto &c : cases) {
        storeFromEarlierRun(QString::fromUtf8(c.stored));
        AppThemeCubit cubit;
        EXPECT_EQ(cubit.state(), c.mode) << c.stored;
    }
    // The last pass left "sepia" in the file, so it is removed to cover a missing value as well as
    // an unknown one.
    startProcess();
    AppThemeCubit fresh;
    EXPECT_EQ(fresh.state(), AppThemeMode::system);
}

TEST_F(AppThemeCubitTest, ToggleGoesFromSystemToDarkToLightAndStoresEachStep)
{
    AppThemeCubit cubit;
    std::vector<AppThemeMode> heard;
    cubit.listen(&cubit, [&heard](AppThemeMode mode) { heard.push_back(mode); });
    // Delivers and then discards whatever subscribing itself may queue, so that heard holds only
    // what the two toggles emit.
    QCoreApplication::processEvents();
    heard.clear();

    cubit.toggleTheme();
    EXPECT_EQ(cubit.state(), AppThemeMode::dark);
    // The value in memory is checked at once, while the file needs the polling check that follows.
    EXPECT_EQ(SharedPref::getString(AppThemeCubit::storageKey()), u"dark");
    EXPECT_TRUE(storedOnDisk(QStringLiteral("dark")));

    cubit.toggleTheme();
    EXPECT_EQ(cubit.state(), AppThemeMode::light);
    EXPECT_TRUE(storedOnDisk(QStringLiteral("light")));

    QCoreApplication::processEvents();
    // Comparing the whole list shows that each toggle emitted once, and in order.
    EXPECT_EQ(heard, (std::vector{AppThemeMode::dark, AppThemeMode::light}));
}

TEST_F(AppThemeCubitTest, TheChosenModeSurvivesARestart)
{
    {
        AppThemeCubit cubit;
        cubit.setThemeMode(QStringLiteral("dark"));
        // Waits for the write, because a restart before it lands would find no mode to read.
        ASSERT_TRUE(storedOnDisk(QStringLiteral("dark")));
    }
    restartProcess();
    AppThemeCubit afterRestart;
    EXPECT_EQ(afterRestart.state(), AppThemeMode::dark);
    EXPECT_EQ(afterRestart.modeName(), u"dark");
}

TEST_F(AppThemeCubitTest, SettingTheCurrentModeStoresItAgainButEmitsNothing)
{
    AppThemeCubit cubit;
    cubit.setTheme(AppThemeMode::light);
    // The first write and its notification are both settled before the listener is added and the
    // file removed, so neither can pass for an effect of the second setTheme().
    ASSERT_TRUE(storedOnDisk(QStringLiteral("light")));
    QCoreApplication::processEvents();
    int emitted = 0;
    cubit.listen(&cubit, [&emitted](AppThemeMode) { ++emitted; });

    startProcess(); // an empty settings file: only a new write can put the mode back
    cubit.setTheme(AppThemeMode::light);
    QCoreApplication::processEvents();

    EXPECT_EQ(emitted, 0);
    EXPECT_TRUE(storedOnDisk(QStringLiteral("light")));
}

TEST_F(AppThemeCubitTest, ThemeColoursFollowTheCubitAndBlendIntoTheNewPalette)
{
    ThemeQml theme;
    // Pins the platform to light: the cubit starts in system mode, where the platform decides.
    theme.setPlatformPrefersDark(false);
    AppThemeCubit cubit;
    theme.setCubit(&cubit);
    ASSERT_FALSE(theme.isDark());
    ASSERT_EQ(theme.background(), AppColorScheme::light().background);

    cubit.toggleTheme();
    QCoreApplication::processEvents();
    EXPECT_TRUE(theme.isDark());
    EXPECT_EQ(theme.mode(), u"dark");
    // The change blends from the old palette; it never jumps to a third one.
    EXPECT_EQ(theme.targetTheme(), QuilloAppTheme::darkTheme());
    // The mode and the target switch as soon as the change is delivered, but the current palette
    // gets there over time, so colours are compared only once the two are equal.
    EXPECT_TRUE(TestWait::until([&] { return theme.currentTheme() == theme.targetTheme(); }));
    EXPECT_EQ(theme.background(), AppColorScheme::dark().background);
    EXPECT_EQ(theme.textPrimary(), AppColorScheme::dark().textPrimary);
    EXPECT_EQ(theme.primary(), QColor::fromRgba(0xFF818CF8));
}

TEST_F(AppThemeCubitTest, SystemModeFollowsThePlatformPreference)
{
    ThemeQml theme;
    AppThemeCubit cubit; // nothing stored: system
    theme.setCubit(&cubit);

    theme.setPlatformPrefersDark(true);
    EXPECT_TRUE(theme.isDark());
    theme.setPlatformPrefersDark(false);
    EXPECT_FALSE(theme.isDark());

    cubit.setTheme(AppThemeMode::light);
    QCoreApplication::processEvents();
    theme.setPlatformPrefersDark(true);
    // With light chosen, a platform that prefers dark no longer has a say.
    EXPECT_FALSE(theme.isDark());
}
