/*
 * Keeps one process-wide record of whether the service answers, shared by C++ and QML; both note
 * methods feed one setter.
 */
#include "core/network/connection_status.h"

#include <QQmlEngine>

ConnectionStatus &ConnectionStatus::instance()
{
    static ConnectionStatus status;
    return status;
}

ConnectionStatus *ConnectionStatus::create(QQmlEngine *qmlEngine, QJSEngine *jsEngine)
{
    Q_UNUSED(qmlEngine)
    Q_UNUSED(jsEngine)
    ConnectionStatus *status = &instance();
    QQmlEngine::setObjectOwnership(status, QQmlEngine::CppOwnership);
    return status;
}

void ConnectionStatus::noteAnswer()
{
    setState(State::Reachable);
}

void ConnectionStatus::noteNoAnswer()
{
    setState(State::Unreachable);
}

void ConnectionStatus::setState(State state)
{
    // Repeated outcomes stop here, so bindings are notified only when the state differs.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}
