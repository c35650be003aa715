#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The module's entry: the engine's root view calls main() once; start-up then runs on the event
// loop inside the guarded zone, and `ready` turns true when the root view may be shown.
class AppEntry : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)

public:
    explicit AppEntry(QObject *parent = nullptr);

    // Starts the module with the host's launch arguments (those after the program name).
    Q_INVOKABLE void main(const QStringList &launchArguments);
    bool isReady() const { return m_ready; }

    // The arguments the host handed over.
    static QStringList launchArguments();

signals:
    void readyChanged();

private:
    QCoro::Task<void> run();

    bool m_ready = false;
    bool m_started = false;
};
