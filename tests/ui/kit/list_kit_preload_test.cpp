// The list screens' shared parts are made once out of sight a moment after the window's first
// frame, without a warning, and let go.
#include "platform/testing/qml_test_engine.h"
#include "platform/testing/test_wait.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>

TEST(ListKitPreload, MakesTheListKitOnceAfterTheFirstFrameAndLetsItGo)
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

    ASSERT_TRUE(TestWait::until([&] { return preload->property("done").toBool(); }));
    // The parts made are let go: nothing of them stays under the preload.
    EXPECT_TRUE(TestWait::until([&] { return preload->findChildren<QQuickItem *>().size() <= 1; }))
        << preload->findChildren<QQuickItem *>().size();
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.warnings().join(u'\n').toStdString();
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
}
