#pragma once

#include "bluetooth_socket_api.h"

#include <QMutex>
#include <QString>
#include <QWaitCondition>

// A stand-in printer that appends every byte the client sends to a file, so a shop without a
// printer can see what would print. It accepts every connect, never answers, and a read waits
// until the socket is closed.
class CaptureBluetoothSocketApi : public BluetoothSocketApi
{
public:
    explicit CaptureBluetoothSocketApi(QString filePath);

    const QString &filePath() const { return m_filePath; }

    int startup() override { return 0; }
    void cleanup() override {}
    BluetoothSocketHandle openSocket() override;
    bool connectSocket(BluetoothSocketHandle socket, const QByteArray &socketAddress) override;
    qint64 send(BluetoothSocketHandle socket, const char *data, qint64 length) override;
    qint64 receive(BluetoothSocketHandle socket, char *buffer, qint64 capacity) override;
    void closeSocket(BluetoothSocketHandle socket) override;
    int lastError() const override;

private:
    bool isOpen(BluetoothSocketHandle socket);

    const QString m_filePath;
    mutable QMutex m_mutex;
    QWaitCondition m_closed;
    BluetoothSocketHandle m_nextSocket = 1;
    BluetoothSocketHandle m_openSocket = kNoBluetoothSocket;
    int m_lastError = 0;
};
