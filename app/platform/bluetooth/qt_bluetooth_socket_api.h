#pragma once

#include "bluetooth_socket_api.h"

#include <QHash>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>
#include <memory>

class QBluetoothSocket;

// RFCOMM sockets on Qt Bluetooth (BlueZ on Linux). Qt's sockets are asynchronous objects, so
// they live on one link thread of their own with its event loop; the blocking calls of the
// interface hand each operation to that thread and wait for its signal. Callers are workers,
// never the link thread.
class QtBluetoothSocketApi : public BluetoothSocketApi
{
public:
    QtBluetoothSocketApi();
    ~QtBluetoothSocketApi() override;

    int startup() override { return 0; }
    void cleanup() override {}
    BluetoothSocketHandle openSocket() override;
    bool connectSocket(BluetoothSocketHandle socket, const QByteArray &socketAddress) override;
    qint64 send(BluetoothSocketHandle socket, const char *data, qint64 length) override;
    qint64 receive(BluetoothSocketHandle socket, char *buffer, qint64 capacity) override;
    void closeSocket(BluetoothSocketHandle socket) override;
    int lastError() const override;

private:
    // What the link thread has seen of one socket.
    struct Link
    {
        QBluetoothSocket *socket = nullptr; // owned by the link thread
        QByteArray received;
        bool connected = false;
        bool ended = false; // closed here, by the peer, or failed
        int error = 0;
        quint64 attempt = 0; // counts connect attempts, so a wait sees only its own answer
        quint64 answered = 0;
    };

    std::shared_ptr<Link> link(BluetoothSocketHandle socket);
    void watch(BluetoothSocketHandle socket, QBluetoothSocket *qtSocket);

    QThread m_thread;
    std::unique_ptr<QObject> m_context; // lives on m_thread
    mutable QMutex m_mutex;
    QWaitCondition m_changed;
    QHash<BluetoothSocketHandle, std::shared_ptr<Link>> m_links;
    BluetoothSocketHandle m_nextSocket = 1;
};
