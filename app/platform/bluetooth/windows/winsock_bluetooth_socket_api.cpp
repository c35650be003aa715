/*
 * Passes the socket interface on to the winsock_rfcomm functions, converting Qt types and 64-bit
 * lengths to the plain types they take. Results and error codes come back unchanged, so the
 * conventions of those functions, such as -1 for a failure, are also those of this class.
 */
#include "winsock_bluetooth_socket_api.h"

#include "winsock_rfcomm_calls.h"

#include <limits>

namespace {
// Winsock lengths are int: a request of 3,000,000,000 bytes is cut to 2,147,483,647. A caller must
// therefore go by the returned count, not by the length it asked for.
int clampedLength(qint64 length)
{
    return static_cast<int>(std::min<qint64>(length, std::numeric_limits<int>::max()));
}
} // namespace

int WinsockBluetoothSocketApi::startup()
{
    return winsock_rfcomm::startup();
}

void WinsockBluetoothSocketApi::cleanup()
{
    winsock_rfcomm::cleanup();
}

BluetoothSocketHandle WinsockBluetoothSocketApi::openSocket()
{
    return winsock_rfcomm::openSocket();
}

bool WinsockBluetoothSocketApi::connectSocket(BluetoothSocketHandle socket,
                                              const QByteArray &socketAddress)
{
    return winsock_rfcomm::connectSocket(
        socket, reinterpret_cast<const unsigned char *>(socketAddress.constData()),
        static_cast<int>(socketAddress.size()));
}

qint64 WinsockBluetoothSocketApi::send(BluetoothSocketHandle socket, const char *data,
                                       qint64 length)
{
    return winsock_rfcomm::send(socket, data, clampedLength(length));
}

qint64 WinsockBluetoothSocketApi::receive(BluetoothSocketHandle socket, char *buffer,
                                          qint64 capacity)
{
    return winsock_rfcomm::receive(socket, buffer, clampedLength(capacity));
}

void WinsockBluetoothSocketApi::closeSocket(BluetoothSocketHandle socket)
{
    winsock_rfcomm::closeSocket(socket);
}

int WinsockBluetoothSocketApi::lastError() const
{
    return winsock_rfcomm::lastError();
}
