/*
 * Gives blocking socket calls on top of Qt's asynchronous Bluetooth sockets. Each QBluetoothSocket
 * is created, used and deleted on one link thread, and workers post operations there and wait for
 * them to run. The signal handlers set up by watch() record what happened in a shared Link under
 * m_mutex and wake m_changed, on which connectSocket() and receive() wait. A blocking call made
 * from the link thread itself would deadlock.
 */
#include "qt_bluetooth_socket_api.h"

#include "rfcomm_socket_address.h"

#include <QBluetoothAddress>
#include <QBluetoothSocket>
#include <QBluetoothUuid>
#include <cstring>

namespace {

// Qt's socket errors are reported offset by this, so that 0 stays "no error".
constexpr int kQtSocketErrorBase = 20000;
constexpr int kQtNotASocket = 10038;

// One per thread, so a worker reads the code of its own last failure and not that of another
// worker.
thread_local int t_qtLastError = 0;

void failWith(int code)
{
    t_qtLastError = code;
}

} // namespace

QtBluetoothSocketApi::QtBluetoothSocketApi()
    : m_context(std::make_unique<QObject>())
{
    m_thread.setObjectName(QStringLiteral("bluetooth link"));
    // Calls invoked on this object run on the link thread, and sockets created there as its
    // children belong to that thread.
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

QtBluetoothSocketApi::~QtBluetoothSocketApi()
{
    {
        // Marking each link as ended lets waiting workers leave their loops. The lock is released
        // before the thread is joined, because signal handlers on that thread may need it.
        const QMutexLocker lock(&m_mutex);
        for (const std::shared_ptr<Link> &each : std::as_const(m_links))
            each->ended = true;
        m_links.clear();
        m_changed.wakeAll();
    }
    // The sockets go with their context, on the link thread, before it stops.
    m_context.release()->deleteLater();
    m_thread.quit();
    m_thread.wait();
}

BluetoothSocketHandle QtBluetoothSocketApi::openSocket()
{
    BluetoothSocketHandle handle = kNoBluetoothSocket;
    // The blocking connection keeps this stack frame alive until the lambda has run, so capturing
    // handle by reference is valid.
    QMetaObject::invokeMethod(
        m_context.get(),
        [this, &handle] {
            auto *socket =
                new QBluetoothSocket(QBluetoothServiceInfo::RfcommProtocol, m_context.get());
            {
                // Held only for the insertion: watch() calls link(), which locks the same
                // non-recursive mutex.
                const QMutexLocker lock(&m_mutex);
                handle = m_nextSocket++;
                m_links.insert(handle, std::make_shared<Link>(Link{.socket = socket}));
            }
            watch(handle, socket);
        },
        Qt::BlockingQueuedConnection);
    return handle;
}

void QtBluetoothSocketApi::watch(BluetoothSocketHandle handle, QBluetoothSocket *socket)
{
    // The handlers keep their own reference, so the state stays valid after closeSocket() has
    // removed it from the table.
    const std::shared_ptr<Link> state = link(handle);
    QObject::connect(socket, &QBluetoothSocket::connected, socket, [this, state] {
        const QMutexLocker lock(&m_mutex);
        state->connected = true;
        state->answered = state->attempt;
        m_changed.wakeAll();
    });
    QObject::connect(socket, &QBluetoothSocket::errorOccurred, socket,
                     [this, state](QBluetoothSocket::SocketError error) {
                         const QMutexLocker lock(&m_mutex);
                         state->error = kQtSocketErrorBase + static_cast<int>(error);
                         // An error before the connection is up only answers the attempt. The link
                         // does not end, so the same socket can be tried again with another
                         // address.
                         if (state->connected)
                             state->ended = true;
                         state->answered = state->attempt;
                         m_changed.wakeAll();
                     });
    QObject::connect(socket, &QBluetoothSocket::readyRead, socket, [this, state, socket] {
        // Read on the link thread, which owns the socket; only the append needs the lock.
        const QByteArray bytes = socket->readAll();
        const QMutexLocker lock(&m_mutex);
        state->received.append(bytes);
        m_changed.wakeAll();
    });
    QObject::connect(socket, &QBluetoothSocket::disconnected, socket, [this, state] {
        const QMutexLocker lock(&m_mutex);
        // A disconnect before any connection succeeded, such as from an aborted attempt, must not
        // end the link.
        if (state->connected)
            state->ended = true;
        m_changed.wakeAll();
    });
}

std::shared_ptr<QtBluetoothSocketApi::Link> QtBluetoothSocketApi::link(BluetoothSocketHandle socket)
{
    const QMutexLocker lock(&m_mutex);
    // An unknown or closed handle gives a null pointer, which callers must test.
    return m_links.value(socket);
}

bool QtBluetoothSocketApi::connectSocket(BluetoothSocketHandle socket,
                                         const QByteArray &socketAddress)
{
    const std::shared_ptr<Link> state = link(socket);
    const auto decoded = decodeRfcommAddress(socketAddress);
    if (!state || !decoded) {
        failWith(kQtNotASocket);
        return false;
    }
    quint64 attempt = 0;
    QMetaObject::invokeMethod(
        m_context.get(),
        [this, &state, &decoded, &attempt] {
            {
                const QMutexLocker lock(&m_mutex);
                // Numbers the attempt so that an old answer cannot satisfy the wait. After a
                // failed first try attempt and answered are both 1; this makes attempt 2, and the
                // wait lasts until answered reaches 2.
                attempt = ++state->attempt;
            }
            // Drops what is left of an earlier attempt, since one socket serves several tries.
            state->socket->abort();
            const QBluetoothAddress address(decoded->address);
            if (decoded->target == RfcommTarget::serialPortService)
                state->socket->connectToService(
                    address, QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
            else
                state->socket->connectToService(address, static_cast<quint16>(decoded->port));
        },
        Qt::BlockingQueuedConnection);
    QMutexLocker lock(&m_mutex);
    // Tests recorded state and not the wake-up itself, so an answer that arrived before the lock
    // was taken is not missed.
    while (state->answered < attempt && !state->ended)
        m_changed.wait(&m_mutex);
    if (state->connected)
        return true;
    failWith(state->error);
    return false;
}

qint64 QtBluetoothSocketApi::send(BluetoothSocketHandle socket, const char *data, qint64 length)
{
    const std::shared_ptr<Link> state = link(socket);
    if (!state) {
        failWith(kQtNotASocket);
        return -1;
    }
    const QByteArray bytes(data, length);
    qint64 written = -1;
    QMetaObject::invokeMethod(
        m_context.get(),
        [this, &state, &bytes, &written] {
            {
                const QMutexLocker lock(&m_mutex);
                // Leaves written at -1, which is reported as a failure below.
                if (!state->connected || state->ended)
                    return;
            }
            written = state->socket->write(bytes);
        },
        Qt::BlockingQueuedConnection);
    // Every failed write gets the same network error code, whatever the socket's own reason was.
    if (written < 0)
        failWith(kQtSocketErrorBase +
                 static_cast<int>(QBluetoothSocket::SocketError::NetworkError));
    return written;
}

qint64 QtBluetoothSocketApi::receive(BluetoothSocketHandle socket, char *buffer, qint64 capacity)
{
    const std::shared_ptr<Link> state = link(socket);
    if (!state) {
        failWith(kQtNotASocket);
        return -1;
    }
    QMutexLocker lock(&m_mutex);
    // Bytes already received are handed out before the end is reported, even if the link has ended
    // meanwhile.
    while (state->received.isEmpty() && !state->ended)
        m_changed.wait(&m_mutex);
    if (state->received.isEmpty()) {
        if (state->error == 0)
            return 0;
        failWith(state->error);
        return -1;
    }
    // The rest stays for the next call: with 10 bytes waiting and a capacity of 4, three calls
    // return 4, 4 and 2.
    const qint64 count = std::min<qint64>(capacity, state->received.size());
    std::memcpy(buffer, state->received.constData(), static_cast<size_t>(count));
    state->received.remove(0, count);
    return count;
}

void QtBluetoothSocketApi::closeSocket(BluetoothSocketHandle socket)
{
    std::shared_ptr<Link> state;
    {
        const QMutexLocker lock(&m_mutex);
        // Taking the entry out makes a second close of the same handle do nothing.
        state = m_links.take(socket);
        if (!state)
            return;
        // Set before the socket goes away: waiting readers wake up, and send() checks it before
        // touching the pointer. The lock must be free again before the blocking call, since
        // handlers on the link thread take it.
        state->ended = true;
        m_changed.wakeAll();
    }
    QMetaObject::invokeMethod(
        m_context.get(),
        [&state] {
            state->socket->abort();
            delete state->socket;
            state->socket = nullptr;
        },
        Qt::BlockingQueuedConnection);
}

int QtBluetoothSocketApi::lastError() const
{
    return t_qtLastError;
}
