/*
 * Plays the device's side of a Bluetooth socket in memory. One mutex guards the script, the queued
 * bytes and the records. Held connects, held sends and receives with nothing to read sleep on
 * conditions that give the mutex up, so a test can go on changing the script or feeding bytes
 * meanwhile. Whatever can end such a sleep wakes the sleepers, which then check their condition
 * again. A failed open, connect or send leaves its code for lastError().
 */
#include "scripted_bluetooth_socket_api.h"

#include <cstring>

void ScriptedBluetoothSocketApi::setAcceptConnect(
    std::function<bool(const ConnectAttempt &)> accept)
{
    const QMutexLocker lock(&m_mutex);
    m_accept = std::move(accept);
}

void ScriptedBluetoothSocketApi::setStartupError(int code)
{
    const QMutexLocker lock(&m_mutex);
    m_startupError = code;
}

void ScriptedBluetoothSocketApi::setOpenFails(bool fails)
{
    const QMutexLocker lock(&m_mutex);
    m_openFails = fails;
}

void ScriptedBluetoothSocketApi::setSendFails(bool fails)
{
    const QMutexLocker lock(&m_mutex);
    m_sendFails = fails;
}

void ScriptedBluetoothSocketApi::holdConnects(bool hold)
{
    const QMutexLocker lock(&m_mutex);
    m_holdConnects = hold;
    // Waking is harmless when `hold` is true: the waiters see the flag still set and sleep on.
    m_connectsReleased.wakeAll();
}

void ScriptedBluetoothSocketApi::pushIncoming(const QByteArray &chunk)
{
    const QMutexLocker lock(&m_mutex);
    m_incoming.enqueue(chunk);
    m_incomingChanged.wakeAll();
}

void ScriptedBluetoothSocketApi::closeRemote()
{
    const QMutexLocker lock(&m_mutex);
    m_remoteClosed = true;
    m_incomingChanged.wakeAll();
}

QList<ScriptedBluetoothSocketApi::ConnectAttempt>
ScriptedBluetoothSocketApi::connectAttempts() const
{
    const QMutexLocker lock(&m_mutex);
    return m_attempts;
}

QByteArray ScriptedBluetoothSocketApi::written() const
{
    const QMutexLocker lock(&m_mutex);
    return m_written;
}

QList<BluetoothSocketHandle> ScriptedBluetoothSocketApi::openedSockets() const
{
    const QMutexLocker lock(&m_mutex);
    return m_opened;
}

QList<BluetoothSocketHandle> ScriptedBluetoothSocketApi::closedSockets() const
{
    const QMutexLocker lock(&m_mutex);
    return m_closed;
}

int ScriptedBluetoothSocketApi::startups() const
{
    const QMutexLocker lock(&m_mutex);
    return m_startups;
}

int ScriptedBluetoothSocketApi::cleanups() const
{
    const QMutexLocker lock(&m_mutex);
    return m_cleanups;
}

int ScriptedBluetoothSocketApi::startup()
{
    const QMutexLocker lock(&m_mutex);
    // Only successful startups count, so a test can match them against cleanups().
    if (m_startupError == 0)
        ++m_startups;
    return m_startupError;
}

void ScriptedBluetoothSocketApi::cleanup()
{
    const QMutexLocker lock(&m_mutex);
    ++m_cleanups;
}

BluetoothSocketHandle ScriptedBluetoothSocketApi::openSocket()
{
    const QMutexLocker lock(&m_mutex);
    if (m_openFails) {
        m_lastError = kCannotOpen;
        return kNoBluetoothSocket;
    }
    m_opened.append(m_nextSocket);
    // A new socket starts with the link up, so closeRemote() has to follow the open it should
    // affect.
    m_remoteClosed = false;
    // Handles count up from 100 and are not reused, so one listed in m_closed stays closed.
    return m_nextSocket++;
}

bool ScriptedBluetoothSocketApi::connectSocket(BluetoothSocketHandle,
                                               const QByteArray &socketAddress)
{
    QMutexLocker lock(&m_mutex);
    while (m_holdConnects)
        m_connectsReleased.wait(&m_mutex);
    const auto decoded = decodeRfcommAddress(socketAddress);
    // An address that cannot be decoded is still recorded, with address 0, and is then refused
    // without asking the script.
    ConnectAttempt attempt{static_cast<int>(socketAddress.size()),
                           decoded ? decoded->target : RfcommTarget::serialPortService,
                           decoded ? decoded->address : 0};
    m_attempts.append(attempt);
    // The script runs with the mutex held, so it must not call this object's locking methods:
    // QMutex is not recursive by default.
    if (decoded && (!m_accept || m_accept(attempt)))
        return true;
    m_lastError = kRefused;
    return false;
}

void ScriptedBluetoothSocketApi::holdSends(bool hold)
{
    const QMutexLocker lock(&m_mutex);
    m_holdSends = hold;
    if (!hold)
        m_sendsReleased.wakeAll();
}

int ScriptedBluetoothSocketApi::heldSends() const
{
    const QMutexLocker lock(&m_mutex);
    return m_heldSends;
}

bool ScriptedBluetoothSocketApi::sendsOverlapped() const
{
    const QMutexLocker lock(&m_mutex);
    return m_sendsOverlapped;
}

qint64 ScriptedBluetoothSocketApi::send(BluetoothSocketHandle socket, const char *data,
                                        qint64 length)
{
    QMutexLocker lock(&m_mutex);
    // The flag stays set once raised. Sends give up the mutex only while held, so overlap shows
    // only then: the first held send makes the count 1, and a second one finds it above 0.
    m_sendsOverlapped = m_sendsOverlapped || m_sendsUnderWay > 0;
    ++m_sendsUnderWay;
    ++m_heldSends;
    while (m_holdSends)
        m_sendsReleased.wait(&m_mutex);
    --m_heldSends;
    --m_sendsUnderWay;
    // Checked after the wait, so a send whose socket was closed while it was held fails and writes
    // nothing.
    if (m_sendFails || m_closed.contains(socket)) {
        m_lastError = kNotConnected;
        return -1;
    }
    m_written.append(data, length);
    return length;
}

qint64 ScriptedBluetoothSocketApi::receive(BluetoothSocketHandle socket, char *buffer,
                                           qint64 capacity)
{
    QMutexLocker lock(&m_mutex);
    while (m_incoming.isEmpty() && !m_remoteClosed && !m_closed.contains(socket))
        m_incomingChanged.wait(&m_mutex);
    // Chunks queued before the remote close are handed out first; 0 comes once the queue is empty.
    if (m_incoming.isEmpty())
        return 0;
    QByteArray &next = m_incoming.head();
    // One receive takes from one chunk only. A 10-byte chunk read with a capacity of 4 arrives as
    // 4, 4 and 2 bytes, the rest staying at the head of the queue.
    const qint64 count = std::min<qint64>(capacity, next.size());
    std::memcpy(buffer, next.constData(), static_cast<size_t>(count));
    next.remove(0, count);
    if (next.isEmpty())
        m_incoming.dequeue();
    return count;
}

void ScriptedBluetoothSocketApi::closeSocket(BluetoothSocketHandle socket)
{
    const QMutexLocker lock(&m_mutex);
    m_closed.append(socket);
    // Wakes a receive blocked on this socket so that it can return; receives on other sockets
    // check again and keep waiting.
    m_incomingChanged.wakeAll();
}

int ScriptedBluetoothSocketApi::lastError() const
{
    const QMutexLocker lock(&m_mutex);
    return m_lastError;
}
