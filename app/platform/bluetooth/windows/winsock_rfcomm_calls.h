#pragma once

#include <cstdint>

// The Windows Sockets calls of an RFCOMM stream socket, with plain types only (no Qt), so that
// they compile with the platform's own headers alone. Each call blocks.
namespace winsock_rfcomm {

// 0, or the WSAStartup error code (version 2.2).
int startup();
void cleanup();
// A new AF_BTH / SOCK_STREAM / BTHPROTO_RFCOMM socket, or -1.
std::int64_t openSocket();
// connect() with the given address buffer; false on SOCKET_ERROR.
bool connectSocket(std::int64_t socket, const unsigned char *address, int length);
// Bytes sent, or -1.
std::int64_t send(std::int64_t socket, const char *data, int length);
// Bytes received, 0 when the peer closed the link, or -1.
std::int64_t receive(std::int64_t socket, char *buffer, int capacity);
void closeSocket(std::int64_t socket);
int lastError();

} // namespace winsock_rfcomm
