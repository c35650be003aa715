// The heap is trimmed a second after a window stops drawing busily, never while it does, and
// lone frames (a blinking cursor) do not trim it again.
#include "core/utils/idle_heap_trim.h"
#include "platform/testing/qml_test_engine.h"
#include "platform/testing/test_wait.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(IdleHeapTrim, TrimsOnceTheWindowStopsDrawingAndNotBefore)
{
    QmlTestEngine qml;
    auto *window = qobject_cast<QQuickWindow *>(qml.load(R"(
import QtQuick
import app
Window {
    width: 200; height: 200; visible: true
    IdleHeapTrim { objectName: "trim" }
}
)"));
    ASSERT_NE(window, nullptr) << qml.warnings().join(u'\n').toStdString();
    auto *trim = window->findChild<IdleHeapTrim *>(QStringLiteral("trim"));
    ASSERT_NE(trim, nullptr);
    QSignalSpy trims(trim, &IdleHeapTrim::trimmed);

    // Frames for longer than the idle time: no trim while they come.
    QElapsedTimer drawing;
    drawing.start();
    while (drawing.elapsed() < IdleHeapTrim::idleMs * 3 / 2) {
        window->update();
        TestWait::letTimePass(50);
    }
    EXPECT_EQ(trims.count(), 0);

    EXPECT_TRUE(TestWait::until([&] { return trims.count() == 1; }));

    drawing.restart();
    while (drawing.elapsed() < IdleHeapTrim::idleMs * 5 / 2) {
        window->update();
        TestWait::letTimePass(IdleHeapTrim::idleMs / 2);
    }
    EXPECT_EQ(trims.count(), 1);
}
