/*
 * Owns one RFCOMM socket and runs its slow work on other threads: connecting and closing on the
 * global pool, sends and heartbeat probes on the single thread of m_sender, receiving on a thread
 * per connection. Results return through awaited futures or queued calls, which then update the
 * manager's members. A generation number separates the current reader's posts from those of
 * earlier ones. A loss seen by the reader or a probe ends in reportLinkLost(), while a failed
 * write drops the socket without the callback and returns false.
 */
#include "bluetooth_socket_manager.h"

#include "platform/async/detach.h"
#include "platform/bluetooth/bluetooth_log.h"
#include "platform/bluetooth/rfcomm_connector.h"
#include "platform/bluetooth/rfcomm_socket_address.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const QString kManagerTag = QStringLiteral("[WindowsBluetoothSocketManager] ");
constexpr qint64 kReadBufferSize = 1024;
constexpr int kWouldBlock = 10035;

// Blocking: closes the socket, undoes its startup and forgets the recorded handle.
void closeAndCleanUp(const std::shared_ptr<BluetoothSocketApi> &api, BluetoothSocketHandle socket,
                     const SocketHandleRecord &record)
{
    // The socket is closed while Winsock is still started, and the record is cleared last, so the
    // handle stays recorded until it is really closed.
    api->closeSocket(socket);
    api->cleanup();
    record.forget();
    qCInfo(lcRfcomm).noquote() << kManagerTag +
                                      QStringLiteral("Socket closed and Winsock cleaned up.");
}

bool sendAll(BluetoothSocketApi &api, BluetoothSocketHandle socket, const QByteArray &bytes)
{
    qint64 sent = 0;
    while (sent < bytes.size()) {
        // A send may take fewer bytes than offered: if 600 of 1000 go out, the next call starts at
        // offset 600 with 400 left. An empty array sends nothing and succeeds.
        const qint64 count = api.send(socket, bytes.constData() + sent, bytes.size() - sent);
        if (count < 0) {
            qCWarning(lcRfcomm).noquote()
                << kManagerTag + QStringLiteral("Socket send failed with error:")
                << api.lastError();
            return false;
        }
        sent += count;
    }
    qCInfo(lcRfcomm).noquote() << kManagerTag + QStringLiteral("Wrote %1 bytes successfully to the "
                                                               "printer socket.")
                                                    .arg(bytes.size());
    return true;
}

} // namespace

BluetoothSocketManager::BluetoothSocketManager(std::shared_ptr<BluetoothSocketApi> api,
                                               SocketHandleRecord record, QObject *parent)
    : QObject(parent)
    , m_api(std::move(api))
    , m_record(std::move(record))
{
    // One thread puts sends in sequence, so a heartbeat byte cannot land in the middle of a print
    // job.
    m_sender.setMaxThreadCount(1);
    m_heartbeat.setInterval(kHeartbeatInterval);
    QObject::connect(&m_heartbeat, &QTimer::timeout, this, [this] {
        if (m_socket == kNoBluetoothSocket) {
            stopHeartbeat();
            return;
        }
        // A running write tests the link by itself, and a pending probe must finish first, or
        // probes would pile up behind a slow send.
        if (m_isWriting || m_probing)
            return;
        detach(probe(m_socket));
    });
}

BluetoothSocketManager::~BluetoothSocketManager()
{
    // Closing comes before the wait below, because it is what makes a reader blocked in receive()
    // return.
    if (m_socket != kNoBluetoothSocket)
        m_api->closeSocket(m_socket);
    // Readers of earlier connections may still be running, so the whole list is waited for. Those
    // already deleted after finishing show up as null.
    for (const QPointer<QThread> &reader : std::as_const(m_readers)) {
        if (reader) {
            reader->wait();
            delete reader.data();
        }
    }
}

void BluetoothSocketManager::setHeartbeatInterval(std::chrono::milliseconds interval)
{
    m_heartbeat.setInterval(interval);
}

QCoro::Task<bool> BluetoothSocketManager::connect(QString address)
{
    if (m_socket != kNoBluetoothSocket) {
        qCInfo(lcRfcomm).noquote()
            << kManagerTag + QStringLiteral("Socket is already open. Disconnecting first...");
        co_await disconnect();
    }
    qCInfo(lcRfcomm).noquote() << kManagerTag +
                                      QStringLiteral("Initializing RFCOMM socket connection to:")
                               << address;
    const std::optional<quint64> parsed = parseBluetoothAddress(address);
    if (!parsed) {
        qCWarning(lcRfcomm).noquote()
            << kManagerTag + QStringLiteral("Error parsing MAC address:") << address;
        co_return false;
    }
    const QPointer<BluetoothSocketManager> self(this);
    // The worker gets copies of what it needs and not this, so it does not depend on the manager
    // outliving it.
    QFuture<RfcommConnectOutcome> connecting =
        QtConcurrent::run([api = m_api, value = *parsed, record = m_record] {
            return connectRfcomm(*api, value, record);
        });
    const RfcommConnectOutcome outcome = co_await connecting;
    if (!self)
        co_return false;
    if (!outcome.succeeded()) {
        qCWarning(lcRfcomm).noquote()
            << kManagerTag + QStringLiteral("Connection attempt failed with error code %1. Error "
                                            "details: %2")
                                 .arg(outcome.errorCode)
                                 .arg(outcome.errorMessage);
        co_return false;
    }
    m_socket = outcome.socket;
    qCInfo(lcRfcomm).noquote() << kManagerTag +
                                      QStringLiteral(
                                          "Connection established successfully on socket:")
                               << m_socket;
    // Both calls need m_socket to be set: without it the reader is not started, and the first
    // heartbeat tick stops the timer.
    startWeightListening();
    startHeartbeat();
    co_return true;
}

QCoro::Task<void> BluetoothSocketManager::disconnect()
{
    // Timer, callback and reader generation are dealt with before the close, so the reader's end,
    // which the close brings about, is ignored and not reported as a loss.
    stopHeartbeat();
    m_onDisconnected = nullptr;
    stopWeightListening();
    if (m_socket == kNoBluetoothSocket)
        co_return;
    // Emptied before the await, so a second disconnect() during the close finds no socket and
    // cannot close the handle twice.
    const BluetoothSocketHandle socket = std::exchange(m_socket, kNoBluetoothSocket);
    qCInfo(lcRfcomm).noquote() << kManagerTag + QStringLiteral("Disconnecting socket:") << socket;
    QFuture<void> closing = QtConcurrent::run(closeAndCleanUp, m_api, socket, m_record);
    co_await closing;
}

QCoro::Task<bool> BluetoothSocketManager::write(QByteArray bytes)
{
    if (m_socket == kNoBluetoothSocket) {
        qCWarning(lcRfcomm).noquote()
            << kManagerTag + QStringLiteral("Cannot write: Socket is not connected.");
        co_return false;
    }
    qCInfo(lcRfcomm).noquote()
        << kManagerTag + QStringLiteral("Writing %1 bytes to Winsock socket...").arg(bytes.size());
    const BluetoothSocketHandle socket = m_socket;
    // The manager may be destroyed during the await. The QPointer shows that on resumption, and it
    // has to be tested before any member is touched.
    const QPointer<BluetoothSocketManager> self(this);
    m_isWriting = true;
    QFuture<bool> sending = QtConcurrent::run(
        &m_sender, [api = m_api, socket, bytes] { return sendAll(*api, socket, bytes); });
    const bool written = co_await sending;
    if (!self)
        co_return false;
    m_isWriting = false;
    // A different m_socket means the link was closed or replaced during the send, and the newer
    // one must be left alone. The callback is cleared because the caller learns of the failure
    // from the result.
    if (!written && m_socket == socket) {
        m_onDisconnected = nullptr;
        dropSocket();
    }
    co_return written;
}

void BluetoothSocketManager::startWeightListening()
{
    if (m_socket == kNoBluetoothSocket)
        return;
    stopWeightListening();
    // A new parser and filter, so that a half-received line or an earlier weight does not carry
    // over to this connection.
    m_lineReader = WeightLineReader();
    m_weightFilter = WeightChangeFilter();
    const quint64 generation = ++m_readerGeneration;
    const QPointer<BluetoothSocketManager> self(this);
    QThread *reader = QThread::create([api = m_api, socket = m_socket, generation, self] {
        QByteArray buffer(kReadBufferSize, Qt::Uninitialized);
        // Queued to the manager's thread, since the handlers change members that the reader thread
        // must not touch.
        const auto post = [&](auto call) {
            QMetaObject::invokeMethod(self.data(), call, Qt::QueuedConnection);
        };
        for (;;) {
            const qint64 count = api->receive(socket, buffer.data(), buffer.size());
            if (count > 0) {
                // The posted bytes must not depend on the buffer, which the next receive() fills
                // again.
                const QByteArray bytes = buffer.left(count);
                post([self, generation, bytes] { self->onReaderData(generation, bytes); });
                continue;
            }
            if (count == 0) {
                post([self, generation] {
                    self->onReaderEnded(generation, QStringLiteral("closed"));
                });
                return;
            }
            const int code = api->lastError();
            // No data yet is not a failure: the reader rests 100 ms, to avoid spinning, and tries
            // again.
            if (code == kWouldBlock) {
                QThread::msleep(100);
                continue;
            }
            post([self, generation, code] {
                self->onReaderEnded(generation, QStringLiteral("error %1").arg(code));
            });
            return;
        }
    });
    reader->setObjectName(QStringLiteral("bluetooth reader"));
    QObject::connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    // Drops the entries of readers that have deleted themselves, so the list does not grow with
    // every reconnect.
    m_readers.removeAll(nullptr);
    m_readers.append(reader);
    reader->start();
}

void BluetoothSocketManager::stopWeightListening()
{
    // The reader ends when its socket is closed; what it posts until then is dropped.
    ++m_readerGeneration;
}

void BluetoothSocketManager::onReaderData(quint64 generation, const QByteArray &bytes)
{
    // Posts may already be queued when a disconnect raises the generation: data from reader 3 is
    // dropped once the number is 4.
    if (generation != m_readerGeneration)
        return;
    // One chunk can complete several weights or none; the filter decides which of them are
    // announced.
    for (const double weight : m_lineReader.consume(bytes)) {
        if (m_weightFilter.pass(weight))
            emit weightReceived(weight);
    }
}

void BluetoothSocketManager::onReaderEnded(quint64 generation, const QString &reason)
{
    if (generation != m_readerGeneration || m_socket == kNoBluetoothSocket)
        return;
    qCWarning(lcRfcomm).noquote() << kManagerTag + QStringLiteral("Socket read closed or failed:")
                                  << reason;
    reportLinkLost();
}

void BluetoothSocketManager::startHeartbeat()
{
    m_heartbeat.start();
}

void BluetoothSocketManager::stopHeartbeat()
{
    m_heartbeat.stop();
}

QCoro::Task<void> BluetoothSocketManager::probe(BluetoothSocketHandle socket)
{
    const QPointer<BluetoothSocketManager> self(this);
    m_probing = true;
    // Sends a real zero byte to the device, in turn with the writes on m_sender. Anything other
    // than exactly one byte sent counts as failure.
    QFuture<bool> probing = QtConcurrent::run(&m_sender, [api = m_api, socket] {
        const char zero = 0;
        if (api->send(socket, &zero, 1) == 1)
            return true;
        qCWarning(lcRfcomm).noquote()
            << kManagerTag + QStringLiteral("Heartbeat send failed: error") << api->lastError();
        return false;
    });
    const bool alive = co_await probing;
    if (!self)
        co_return;
    m_probing = false;
    // A failure says nothing about a socket opened since, and during a write that write's own
    // result decides.
    if (alive || m_socket != socket || m_isWriting)
        co_return;
    qCWarning(lcRfcomm).noquote() << kManagerTag +
                                         QStringLiteral(
                                             "Heartbeat probe failed — device disconnected.");
    reportLinkLost();
}

void BluetoothSocketManager::dropSocket()
{
    // The generation rises before the close, so the old reader's end is ignored. The close itself
    // is not awaited: m_socket is already empty on return while the worker may still be closing
    // the handle.
    stopHeartbeat();
    stopWeightListening();
    (void)QtConcurrent::run(closeAndCleanUp, m_api, std::exchange(m_socket, kNoBluetoothSocket),
                            m_record);
}

void BluetoothSocketManager::reportLinkLost()
{
    // Taken out first, so one loss calls it at most once. The socket is dropped before the call,
    // so the callback finds the manager without a link and may register a new callback that
    // nothing here overwrites.
    const std::function<void()> callback = std::exchange(m_onDisconnected, nullptr);
    dropSocket();
    if (callback)
        callback();
}
