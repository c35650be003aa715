#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;
class QSocketNotifier;

// A request from outside to end the program (SIGTERM, as a session ends or a service manager
// stops it), delivered on the event loop as requested() instead of ending the process at once,
// so the program can finish what must not be cut off. Views read it as `TerminationRequests`.
class TerminationRequests : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static TerminationRequests &instance();
    // The engine's view of instance(); the engine does not own it.
    static TerminationRequests *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // Takes SIGTERM over from its default; once is enough. Does nothing where there is no
    // such signal.
    Q_INVOKABLE void install();

signals:
    void requested();

private:
    TerminationRequests() = default;

    QSocketNotifier *m_notifier = nullptr;
};
