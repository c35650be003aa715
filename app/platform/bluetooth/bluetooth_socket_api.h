#pragma once

#include <QtGlobal>

// A socket handle as the platform hands it out; kNoBluetoothSocket means none.
using BluetoothSocketHandle = qint64;
inline constexpr BluetoothSocketHandle kNoBluetoothSocket = -1;

// The blocking calls of an RFCOMM stream socket, one backend per platform plus the capture and
// scripted devices. Every call blocks, so callers run them on a worker thread, never the UI thread.
// A failed call answers its failure value; lastError() then holds the platform's error code for
// the calling thread.
class BluetoothSocketApi
{
public:
    virtual ~BluetoothSocketApi() = default;

    // 0, or the error code of a failed start of the socket layer.
    virtual int startup() = 0;
    // Undoes one successful startup().
    virtual void cleanup() = 0;
    // A new RFCOMM stream socket, or kNoBluetoothSocket.
    virtual BluetoothSocketHandle openSocket() = 0;
    // Connects to the peer in socketAddress (one of the RFCOMM address layouts); false on refusal.
    virtual bool connectSocket(BluetoothSocketHandle socket, const QByteArray &socketAddress) = 0;
    // Bytes sent (possibly fewer than length), or -1.
    virtual qint64 send(BluetoothSocketHandle socket, const char *data, qint64 length) = 0;
    // Bytes received into buffer, 0 when the peer closed the link, or -1.
    virtual qint64 receive(BluetoothSocketHandle socket, char *buffer, qint64 capacity) = 0;
    virtual void closeSocket(BluetoothSocketHandle socket) = 0;
    virtual int lastError() const = 0;
};
