#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Whether the service answers, as the outcome of the client's own calls says: reachable after
// any answer (an error status included), unreachable after a call that got none. Nothing is
// known before the first call ends. One instance for the process; views read it as
// `ConnectionStatus.state`.
class ConnectionStatus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(State state READ state NOTIFY stateChanged)

public:
    enum class State { Unknown, Reachable, Unreachable };
    Q_ENUM(State)

    static ConnectionStatus &instance();
    // The engine's view of instance(); the engine does not own it.
    static ConnectionStatus *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    State state() const { return m_state; }

    void noteAnswer();
    void noteNoAnswer();

signals:
    void stateChanged();

private:
    ConnectionStatus() = default;
    void setState(State state);

    State m_state = State::Unknown;
};
