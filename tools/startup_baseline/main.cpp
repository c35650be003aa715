// quillo-startup-baseline: a minimal Qt Quick Controls window of the client's size, started the
// way the client starts. scripts/bench-startup gives the client's figures as ratios to it.
#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(QByteArrayLiteral("import QtQuick\n"
                                      "import QtQuick.Controls\n"
                                      "ApplicationWindow {\n"
                                      "    width: 1280; height: 720; visible: true\n"
                                      "    Button { anchors.centerIn: parent; text: \"Sign in\" }\n"
                                      "}\n"));
    if (engine.rootObjects().isEmpty())
        return 1;
    return QGuiApplication::exec();
}
