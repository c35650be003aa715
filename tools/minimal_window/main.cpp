// quillo-minimal-window: the minimal Qt Quick window the screen benchmarks compare the client's
// memory against. It links Qt Quick only, so none of the client's code is loaded: a 1280x720
// window with one rectangle, 30 frames shown, then its resident set in KiB on standard output.
#include "bench_common/window_bench.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 1280; height: 720; visible: true\n"
                    "Rectangle { anchors.fill: parent; color: \"white\" } }\n");
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    if (!window) {
        std::printf("-1\n");
        return 1;
    }
    for (int frame = 0; frame < 30; ++frame)
        waitForFrame(window);
    std::printf("%lld\n", residentKiB());
    return 0;
}
