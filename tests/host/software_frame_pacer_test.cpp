// An animator in a window drawn by the software renderer asks for a frame as each is drawn: paced,
// it draws about one frame a display frame instead of as fast as the processor goes.
#include "scene_graph_choice.h"
#include "software_frame_pacer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Frames a window with a running animator draws in `ms`, with `pacer` filtering its events.
int framesIn(int ms, SoftwareFramePacer *pacer)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        Window {
            width: 200; height: 200; visible: true
            Rectangle {
                width: 50; height: 50; color: "red"
                OpacityAnimator on opacity { from: 0; to: 1; duration: 900; loops: Animation.Infinite }
            }
        })",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto *window = qobject_cast<QQuickWindow *>(root.get());
    if (!window)
        return -1;
    if (pacer)
        QCoreApplication::instance()->installEventFilter(pacer);
    int frames = 0;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { ++frames; });
    QTest::qWait(100); // the first frames of the shown window
    frames = 0;
    QTest::qWait(ms);
    if (pacer)
        QCoreApplication::instance()->removeEventFilter(pacer);
    return frames;
}
} // namespace

TEST(SoftwareFramePacer, KeepsAnAnimatorToAboutOneFrameADisplayFrame)
{
    if (!drawsWithSoftwareRenderer())
        GTEST_SKIP() << "the tests draw with the software renderer";
    const QByteArray idleTime = qgetenv("QT_QPA_UPDATE_IDLE_TIME");
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");

    SoftwareFramePacer pacer;
    const int paced = framesIn(500, &pacer);
    const int unpaced = framesIn(500, nullptr);
    qputenv("QT_QPA_UPDATE_IDLE_TIME", idleTime);

    // 60 a second on the offscreen platform's screen: 30 in the half second, a few more while
    // the timer's rounding catches up.
    EXPECT_GT(paced, 10);
    EXPECT_LE(paced, 40);
    EXPECT_GT(unpaced, 2 * paced) << "the animator did not draw unpaced as fast as it could";
}
