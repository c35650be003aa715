#pragma once

#include "bluetooth_socket_api.h"

#include <QString>
#include <optional>

// The temporary file that names the socket this program last opened, so that a link dropped
// without a close (the printer vanished) is closed by the next connect. The file holds the process
// id beside the handle: a handle number from another run names nothing of ours, or by chance a
// handle this process uses for something else, and must never be closed.
class SocketHandleRecord
{
public:
    // The default file in the system's temporary folder.
    SocketHandleRecord();
    explicit SocketHandleRecord(QString filePath);

    const QString &filePath() const { return m_filePath; }

    // Replaces the file with this process's id and socket; errors are ignored.
    void remember(BluetoothSocketHandle socket) const;
    // Reads and removes the file; answers its socket only when this process wrote it.
    std::optional<BluetoothSocketHandle> takeOwnSocket() const;
    void forget() const;

private:
    QString m_filePath;
};
