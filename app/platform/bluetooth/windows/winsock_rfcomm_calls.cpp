/*
 * Wraps the blocking Winsock calls for a Bluetooth stream socket and turns their special failure
 * values into -1 or false. startup() comes before the other calls, and each successful startup()
 * needs one cleanup().
 */
#include "winsock_rfcomm_calls.h"

#include <cstddef>
#include <winsock2.h>
#include <ws2bth.h>

// The packed address layout that the connect plan tries last is the platform's own structure.
static_assert(sizeof(SOCKADDR_BTH) == 30);
static_assert(offsetof(SOCKADDR_BTH, addressFamily) == 0);
static_assert(offsetof(SOCKADDR_BTH, btAddr) == 2);
static_assert(offsetof(SOCKADDR_BTH, serviceClassId) == 10);
static_assert(offsetof(SOCKADDR_BTH, port) == 26);
static_assert(AF_BTH == 32 && BTHPROTO_RFCOMM == 3);
// Handles travel as 64-bit integers, so this stops a build where SOCKET is narrower.
static_assert(sizeof(SOCKET) == sizeof(std::int64_t));

namespace winsock_rfcomm {

namespace {
SOCKET toSocket(std::int64_t socket)
{
    return static_cast<SOCKET>(socket);
}
} // namespace

int startup()
{
    WSADATA data{};
    // WSAStartup returns its error code directly; lastError() is not the place to look for it.
    return WSAStartup(MAKEWORD(2, 2), &data);
}

void cleanup()
{
    WSACleanup();
}

std::int64_t openSocket()
{
    const SOCKET socket = ::socket(AF_BTH, SOCK_STREAM, BTHPROTO_RFCOMM);
    // INVALID_SOCKET is the unsigned value with all bits set; naming -1 explicitly keeps the
    // result independent of that.
    return socket == INVALID_SOCKET ? -1 : static_cast<std::int64_t>(socket);
}

bool connectSocket(std::int64_t socket, const unsigned char *address, int length)
{
    return ::connect(toSocket(socket), reinterpret_cast<const sockaddr *>(address), length) !=
           SOCKET_ERROR;
}

std::int64_t send(std::int64_t socket, const char *data, int length)
{
    const int sent = ::send(toSocket(socket), data, length, 0);
    return sent == SOCKET_ERROR ? -1 : sent;
}

std::int64_t receive(std::int64_t socket, char *buffer, int capacity)
{
    const int received = ::recv(toSocket(socket), buffer, capacity, 0);
    return received == SOCKET_ERROR ? -1 : received;
}

void closeSocket(std::int64_t socket)
{
    closesocket(toSocket(socket));
}

int lastError()
{
    // Winsock keeps this code per thread, so it must be read on the thread whose call failed.
    return WSAGetLastError();
}

} // namespace winsock_rfcomm
