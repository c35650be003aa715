/*
 * Holds no state of its own: sockets are named by the handle passed in, and startup() must have
 * succeeded before openSocket() can work.
 */
#pragma once

#include "platform/bluetooth/bluetooth_socket_api.h"

// RFCOMM sockets through Windows Sockets (AF_BTH).
class WinsockBluetoothSocketApi : public BluetoothSocketApi
{
public:
    int startup() override;
    void cleanup() override;
    BluetoothSocketHandle openSocket() override;
    bool connectSocket(BluetoothSocketHandle socket, const QByteArray &socketAddress) override;
    qint64 send(BluetoothSocketHandle socket, const char *data, qint64 length) override;
    qint64 receive(BluetoothSocketHandle socket, char *buffer, qint64 capacity) override;
    void closeSocket(BluetoothSocketHandle socket) override;
    // Read it right after the failing call, before another socket call replaces the code.
    int lastError() const override;
};
