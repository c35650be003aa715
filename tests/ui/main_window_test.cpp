#include "core/di/service_registry.h"
#include "core/sync/sync_service.h"
#include "platform/testing/qml_test_engine.h"
#include "platform/testing/test_wait.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(MainWindow, StartsHiddenAndShowsTheRootViewOnceStartUpIsDone)
{
    QmlTestEngine qml;
    auto *window = qobject_cast<QQuickWindow *>(qml.load("import app\nMain {}\n"));
    ASSERT_NE(window, nullptr) << qml.warnings().join(u'\n').toStdString();
    EXPECT_FALSE(window->isVisible());

    ASSERT_TRUE(TestWait::until([window] { return window->isVisible(); }));
    EXPECT_NE(window->findChild<QObject *>(QStringLiteral("quilloApp")), nullptr);
    EXPECT_TRUE(ServiceRegistry::instance().isRegistered<SyncService>());
    EXPECT_TRUE(qml.warnings().isEmpty()) << qml.warnings().join(u'\n').toStdString();
}
