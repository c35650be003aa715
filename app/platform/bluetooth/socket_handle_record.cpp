/*
 * Keeps one socket handle in a small text file between connects. remember() writes it,
 * takeOwnSocket() consumes it and forget() drops it, all through the same path.
 */
#include "socket_handle_record.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

SocketHandleRecord::SocketHandleRecord()
    : SocketHandleRecord(QDir::temp().filePath(QStringLiteral("quillo_bt_socket.tmp")))
{
}

SocketHandleRecord::SocketHandleRecord(QString filePath)
    : m_filePath(std::move(filePath))
{
}

void SocketHandleRecord::remember(BluetoothSocketHandle socket) const
{
    // QSaveFile replaces the old file only on commit(), so a write that fails leaves no
    // half-written record.
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(QByteArray::number(QCoreApplication::applicationPid()) + ' ' +
               QByteArray::number(socket));
    file.commit();
}

std::optional<BluetoothSocketHandle> SocketHandleRecord::takeOwnSocket() const
{
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QList<QByteArray> fields = file.readAll().trimmed().split(' ');
    file.close();
    // Removed before the content is checked, so a malformed or foreign record goes too.
    file.remove();
    if (fields.size() != 2)
        return std::nullopt;
    bool pidOk = false;
    bool socketOk = false;
    const qint64 pid = fields[0].toLongLong(&pidOk);
    const BluetoothSocketHandle socket = fields[1].toLongLong(&socketOk);
    // "1234 57" yields handle 57 only in the process whose id is 1234.
    if (!pidOk || !socketOk || pid != QCoreApplication::applicationPid() ||
        socket == kNoBluetoothSocket)
        return std::nullopt;
    return socket;
}

void SocketHandleRecord::forget() const
{
    QFile::remove(m_filePath);
}
