#pragma once

#include "core/services/printer/weight_reader.h"
#include "platform/bluetooth/bluetooth_socket_api.h"
#include "platform/bluetooth/socket_handle_record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

// The one RFCOMM link of the process, on the UI thread: connect, disconnect and write run their
// blocking socket calls on one-shot workers; a long-lived reader thread per connection turns what
// the device sends into weights; a heartbeat probes the link while nothing is written. Every
// send (a write, a heartbeat's zero byte) runs on one sender thread in the order asked, so a
// heartbeat never lands inside a write. A link that fails (heartbeat, reader, write) is closed
// at once and reported through onDisconnected.
class BluetoothSocketManager : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kHeartbeatInterval{4000};

    explicit BluetoothSocketManager(std::shared_ptr<BluetoothSocketApi> api,
                                    SocketHandleRecord record = SocketHandleRecord(),
                                    QObject *parent = nullptr);
    ~BluetoothSocketManager() override;

    // A socket is open.
    bool isConnected() const { return m_socket != kNoBluetoothSocket; }
    // Opens a link to the device at address ("AA:BB:..."), closing any open one first; false
    // when the address is not hexadecimal or no connect attempt was accepted.
    QCoro::Task<bool> connect(QString address);
    // Closes the link; the heartbeat and the reader stop at once.
    QCoro::Task<void> disconnect();
    // Sends every byte; false (and the link closed) when a send fails or no link is open.
    QCoro::Task<bool> write(QByteArray bytes);

    // Called once when the heartbeat or the reader finds the link lost; cleared by disconnect,
    // by a failed write and by the call itself.
    void setOnDisconnected(std::function<void()> callback)
    {
        m_onDisconnected = std::move(callback);
    }

    // Tests shorten the heartbeat.
    void setHeartbeatInterval(std::chrono::milliseconds interval);

signals:
    // A weight the scale on the link sent that differs from the last one passed.
    void weightReceived(double weight);

private:
    void startWeightListening();
    void stopWeightListening();
    void onReaderData(quint64 generation, const QByteArray &bytes);
    void onReaderEnded(quint64 generation, const QString &reason);
    void startHeartbeat();
    void stopHeartbeat();
    QCoro::Task<void> probe(BluetoothSocketHandle socket);
    // Forgets the open socket and closes it on a worker.
    void dropSocket();
    void reportLinkLost();

    std::shared_ptr<BluetoothSocketApi> m_api;
    SocketHandleRecord m_record;
    BluetoothSocketHandle m_socket = kNoBluetoothSocket;
    std::function<void()> m_onDisconnected;
    QTimer m_heartbeat;
    QThreadPool m_sender; // one thread: sends never overlap
    bool m_isWriting = false;
    bool m_probing = false;
    quint64 m_readerGeneration = 0;
    QList<QPointer<QThread>> m_readers;
    WeightLineReader m_lineReader;
    WeightChangeFilter m_weightFilter;
};
