#pragma once

#include "bluetooth_socket_api.h"
#include "socket_handle_record.h"

#include <QString>

// The answer of a connect: the open socket, or the failing call's code and a message.
struct RfcommConnectOutcome
{
    BluetoothSocketHandle socket = kNoBluetoothSocket;
    int errorCode = 0;
    QString errorMessage;

    bool succeeded() const { return socket != kNoBluetoothSocket; }
};

// Opens an RFCOMM link the blocking way, on a worker thread: closes this process's socket left
// over from a dropped link, then tries each address layout first for the Serial Port service and
// then for channel 1 directly, on one socket. A socket that ends up unconnected is always closed.
RfcommConnectOutcome connectRfcomm(BluetoothSocketApi &api, quint64 address,
                                   const SocketHandleRecord &record);
