// The list screens' shared parts are made once out of sight a moment after the window's first
// frame, without a warning, and let go; their fonts are laid out then and kept.
#include "platform/testing/qml_test_engine.h"
#include "platform/testing/test_wait.h"
#include "ui/view_warnings.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

TEST(ListKitPreload, MakesTheListKitOnceAfterTheFirstFrameLetsItGoAndKeepsItsFonts)
{
    QmlTestEngine qml;
    auto *window = qobject_cast<QQuickWindow *>(qml.load(R"(
import QtQuick
import app
Window {
    width: 400; height: 300; visible: true
    ListKitPreload { objectName: "preload" }
}
)"));
    ASSERT_NE(window, nullptr) << qml.warnings().join(u'\n').toStdString();
    auto *preload = window->findChild<QQuickItem *>(QStringLiteral("preload"));
    ASSERT_NE(preload, nullptr);
    EXPECT_FALSE(preload->property("done").toBool()) << "nothing is made before the first frame";

    EXPECT_EQ(preload->findChild<QQuickItem *>(QStringLiteral("listKitFonts")), nullptr)
        << "no font is laid out before the first frame";

    ASSERT_TRUE(TestWait::until([&] { return preload->property("done").toBool(); }));
    // The parts made are let go: nothing of them stays under the preload.
    EXPECT_TRUE(TestWait::until(
        [&] { return !preload->findChild<QQuickItem *>(QStringLiteral("listKitWarmUp")); }));
    // The fonts' lines are made next and stay: a font no text holds is let go after a while, and
    // the first list screen would load it again while it opens.
    QQuickItem *fonts = nullptr;
    ASSERT_TRUE(TestWait::until([&] {
        fonts = preload->findChild<QQuickItem *>(QStringLiteral("listKitFonts"));
        return fonts != nullptr;
    }));
    EXPECT_TRUE(TestWait::until([&] { return fonts->childItems().size() > 40; }))
        << "a line per size and weight, and an icon per size: " << fonts->childItems().size();
    TestWait::quietWindow(500);
    EXPECT_EQ(preload->findChild<QQuickItem *>(QStringLiteral("listKitFonts")), fonts);
    EXPECT_TRUE(viewWarnings(qml).isEmpty()) << viewWarnings(qml).join(u'\n').toStdString();
}

TEST(ListKitPreload, MakesNothingWhenDisabled)
{
    QmlTestEngine qml;
    auto *window = qobject_cast<QQuickWindow *>(qml.load(R"(
import QtQuick
import app
Window {
    width: 400; height: 300; visible: true
    ListKitPreload { objectName: "preload"; enabled: false }
}
)"));
    ASSERT_NE(window, nullptr) << qml.warnings().join(u'\n').toStdString();
    auto *preload = window->findChild<QQuickItem *>(QStringLiteral("preload"));
    ASSERT_NE(preload, nullptr);
    TestWait::quietWindow(1000); // past the wait after the first frame
    EXPECT_FALSE(preload->property("started").toBool());
    EXPECT_FALSE(preload->property("done").toBool());
    EXPECT_EQ(preload->findChild<QQuickItem *>(QStringLiteral("listKitFonts")), nullptr);
}
