/*
 * Imitates a printer link with a file: sends are appended to it, and reads block until the socket
 * is closed. One mutex guards the handles and the error code, and closeSocket() wakes waiting
 * readers through m_closed.
 */
#include "capture_bluetooth_socket_api.h"

#include <QFile>

namespace {
// The code a closed or unknown socket answers with (the platform's "not a socket").
constexpr int kNotASocket = 10038;
} // namespace

CaptureBluetoothSocketApi::CaptureBluetoothSocketApi(QString filePath)
    : m_filePath(std::move(filePath))
{
}

BluetoothSocketHandle CaptureBluetoothSocketApi::openSocket()
{
    const QMutexLocker lock(&m_mutex);
    // Only the newest handle counts as open, and numbers are not reused, so an old handle stays
    // invalid.
    m_openSocket = m_nextSocket++;
    return m_openSocket;
}

bool CaptureBluetoothSocketApi::connectSocket(BluetoothSocketHandle socket, const QByteArray &)
{
    const QMutexLocker lock(&m_mutex);
    return isOpen(socket);
}

qint64 CaptureBluetoothSocketApi::send(BluetoothSocketHandle socket, const char *data,
                                       qint64 length)
{
    const QMutexLocker lock(&m_mutex);
    if (!isOpen(socket))
        return -1;
    // Opened anew for each send, so the bytes are in the file once the call returns.
    QFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return -1;
    return file.write(data, length);
}

qint64 CaptureBluetoothSocketApi::receive(BluetoothSocketHandle socket, char *, qint64)
{
    QMutexLocker lock(&m_mutex);
    // wait() releases the mutex, which lets closeSocket() in; the loop rechecks after every
    // wake-up.
    while (isOpen(socket))
        m_closed.wait(&m_mutex);
    return 0;
}

void CaptureBluetoothSocketApi::closeSocket(BluetoothSocketHandle socket)
{
    const QMutexLocker lock(&m_mutex);
    if (socket == m_openSocket)
        m_openSocket = kNoBluetoothSocket;
    m_closed.wakeAll();
}

bool CaptureBluetoothSocketApi::isOpen(BluetoothSocketHandle socket)
{
    if (socket != kNoBluetoothSocket && socket == m_openSocket)
        return true;
    // Writes shared state, so callers must hold m_mutex.
    m_lastError = kNotASocket;
    return false;
}

int CaptureBluetoothSocketApi::lastError() const
{
    const QMutexLocker lock(&m_mutex);
    return m_lastError;
}
