// An animator in a window drawn by the software renderer asks for a frame as each is drawn: paced,
// it draws about one frame a display frame instead of as fast as the processor goes.
#include "platform/testing/test_wait.h"
#include "scene_graph_choice.h"
#include "software_frame_pacer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {
struct Frames
{
    int count = 0;
    double ms = 0;        // the time they took, from the first frame after the window showed
    double displayMs = 0; // one frame of the window's screen
};

// Times `wanted` frames of a shown window with a running animator, `pacer` filtering the
// application's events; nothing when they were not drawn within the tests' budget.
std::optional<Frames> timeFrames(int wanted, SoftwareFramePacer *pacer)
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
        return std::nullopt;
    if (pacer)
        QCoreApplication::instance()->installEventFilter(pacer);
    int drawn = 0;
    QElapsedTimer sinceFirst;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (!sinceFirst.isValid())
            sinceFirst.start();
        else
            ++drawn;
    });
    const bool reached = TestWait::until([&] { return drawn >= wanted; });
    if (pacer)
        QCoreApplication::instance()->removeEventFilter(pacer);
    if (!reached)
        return std::nullopt;
    const qreal hz = window->screen() && window->screen()->refreshRate() >= 24
                         ? window->screen()->refreshRate()
                         : 60;
    return Frames{.count = drawn, .ms = double(sinceFirst.elapsed()), .displayMs = 1000 / hz};
}
} // namespace

TEST(SoftwareFramePacer, KeepsAnAnimatorToAboutOneFrameADisplayFrame)
{
    if (!drawsWithSoftwareRenderer())
        GTEST_SKIP() << "the tests draw with the software renderer";
    const QByteArray idleTime = qgetenv("QT_QPA_UPDATE_IDLE_TIME");
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");

    SoftwareFramePacer pacer;
    const std::optional<Frames> paced = timeFrames(20, &pacer);
    qputenv("QT_QPA_UPDATE_IDLE_TIME", idleTime);

    // A busy machine only draws fewer frames: 20 paced frames take at least about 20 display
    // frames (a timer's rounding lets two come early). Unpaced they come sooner: about 100 a
    // second on the tests' offscreen screen, as fast as the processor goes on a desktop.
    ASSERT_TRUE(paced) << "the paced window stopped drawing";
    EXPECT_GE(paced->ms, (paced->count - 2) * paced->displayMs) << paced->count << " frames";
}
