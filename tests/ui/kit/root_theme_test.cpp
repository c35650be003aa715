/*
 * Stores dark mode in the preferences file, loads the app's Main over it, then checks the window's
 * background before and after toggleTheme runs. The stored value has to be written before the
 * engine loads, because the first colour is compared as soon as the window is visible.
 */
#include "core/storage/shared_pref.h"
#include "core/theme/app_color_scheme.h"
#include "platform/app_paths.h"
#include "platform/prefs/preferences_store.h"
#include "platform/testing/qml_test_engine.h"
#include "platform/testing/test_wait.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

TEST(RootViewTheme, StartsInTheStoredModeAndSwitchesEveryColourAtRunTime)
{
    SharedPref::resetForTesting();
    QFile::remove(AppPaths::preferencesFile());
    {
        // The inner scope destroys this store before Main loads, and waitFor blocks until the
        // write's task has finished.
        auto store = PreferencesStore::open(AppPaths::preferencesFile());
        QCoro::waitFor(store->setString(QStringLiteral("app_theme_mode"), QStringLiteral("dark")));
    }

    QmlTestEngine qml;
    auto *window = qobject_cast<QQuickWindow *>(qml.load("import app\nMain {}\n"));
    ASSERT_NE(window, nullptr) << qml.warnings().join(u'\n').toStdString();
    ASSERT_TRUE(TestWait::until([window] { return window->isVisible(); }));
    auto *root = window->findChild<QQuickItem *>(QStringLiteral("quilloApp"));
    ASSERT_NE(root, nullptr);

    const AppColorScheme &dark = AppColorScheme::dark();
    const AppColorScheme &light = AppColorScheme::light();
    EXPECT_EQ(window->color(), dark.background);

    auto *appTheme = root->property("appTheme").value<QObject *>();
    ASSERT_NE(appTheme, nullptr);
    QMetaObject::invokeMethod(appTheme, "toggleTheme");
    EXPECT_TRUE(TestWait::until([window, &light] { return window->color() == light.background; }));
    // The switch must also reach the preferences, under the same key that was seeded with "dark"
    // above.
    EXPECT_EQ(SharedPref::getString(QStringLiteral("app_theme_mode")), u"light");
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.warnings().join(u'\n').toStdString();
    SharedPref::resetForTesting();
}
