#pragma once

#include <QGuiApplication>

// The program's application object. It asks for frames without an idle wait, and draws with Qt
// Quick's software renderer where OpenGL would be drawn by the processor. An exception that
// escapes the delivery of an event is handed to the module's error reporting (see HostBridge)
// instead of unwinding the event loop.
class HostApplication : public QGuiApplication
{
    Q_OBJECT

public:
    HostApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Reports the exception being handled: through the function whose address the module stored
    // on the application object, or to the log when there is none. Call only inside a catch block.
    static void reportCurrentException(const QObject &application);
};
