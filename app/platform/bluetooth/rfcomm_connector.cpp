/*
 * Opens an RFCOMM link by trying each known address layout on one socket, first through the serial
 * port service and then through the direct port, until a connect succeeds. The socket layer is
 * started first, then a socket left over from an earlier run is closed, and only then is a new one
 * opened. The outcome carries either the connected socket or an error code with a message.
 */
#include "rfcomm_connector.h"

#include "bluetooth_log.h"
#include "rfcomm_socket_address.h"

Q_LOGGING_CATEGORY(lcRfcomm, "bluetooth")

namespace {

const QString kTag = QStringLiteral("[WindowsBluetoothSocketManager] ");

RfcommConnectOutcome failure(int code, const QString &message)
{
    return {kNoBluetoothSocket, code, message};
}

void closeOrphan(BluetoothSocketApi &api, const SocketHandleRecord &record)
{
    // Taken from the record and not just read; with nothing to take, no socket is closed.
    if (const auto orphan = record.takeOwnSocket()) {
        api.closeSocket(*orphan);
        qCInfo(lcRfcomm).noquote()
            << kTag + QStringLiteral("Cleaned up orphaned socket from previous run:") << *orphan;
    }
}

bool tryConnect(BluetoothSocketApi &api, BluetoothSocketHandle socket,
                const RfcommAddressLayout &layout, quint64 address, RfcommTarget target,
                int &lastError)
{
    const QByteArray buffer = encodeRfcommAddress(layout, address, target);
    qCDebug(lcRfcomm).noquote() << kTag + QStringLiteral("Layout") << layout.name
                                << hexDump(buffer);
    if (api.connectSocket(socket, buffer))
        return true;
    // Fetched right after the failed connect, before another socket call can replace it.
    lastError = api.lastError();
    const QString via = target == RfcommTarget::serialPortService
                            ? QStringLiteral(" failed via GUID")
                            : QStringLiteral(" failed via Port 1");
    qCInfo(lcRfcomm).noquote() << kTag + QStringLiteral("Layout ") + QLatin1String(layout.name) +
                                      via + QStringLiteral(" (Error: %1)").arg(lastError);
    return false;
}

} // namespace

RfcommConnectOutcome connectRfcomm(BluetoothSocketApi &api, quint64 address,
                                   const SocketHandleRecord &record)
{
    if (const int code = api.startup(); code != 0) {
        qCWarning(lcRfcomm).noquote() << kTag + QStringLiteral("WSAStartup failed:") << code;
        // The layer did not start, so there is no cleanup() to pair with it.
        return failure(code, QStringLiteral("WSAStartup failed"));
    }
    // Needs the started socket layer, and runs before the new socket is opened, so the old one no
    // longer holds the link.
    closeOrphan(api, record);

    const BluetoothSocketHandle socket = api.openSocket();
    if (socket == kNoBluetoothSocket) {
        // Read before cleanup(), which could change the error code.
        const int code = api.lastError();
        api.cleanup();
        qCWarning(lcRfcomm).noquote()
            << kTag + QStringLiteral("Socket creation failed with error:") << code;
        return failure(code, QStringLiteral("Socket creation failed"));
    }

    // Overwritten by each failed try, so the caller gets the code of the final one; earlier codes
    // appear only in the log.
    int lastError = 0;
    for (const RfcommAddressLayout &layout : kRfcommAddressLayouts) {
        for (const RfcommTarget target :
             {RfcommTarget::serialPortService, RfcommTarget::directPort}) {
            if (!tryConnect(api, socket, layout, address, target, lastError))
                continue;
            // Recorded only once connected, so that a later run can find this socket if it is left
            // open.
            record.remember(socket);
            qCInfo(lcRfcomm).noquote()
                << kTag + QStringLiteral("Socket connection verified. Successful layout: ") +
                       QLatin1String(layout.name) +
                       (target == RfcommTarget::serialPortService
                            ? QStringLiteral(" via GUID")
                            : QStringLiteral(" via direct Port 1"));
            // Success leaves the socket open and startup() in effect; closing and cleanup() are
            // then up to the caller.
            return {socket, 0, {}};
        }
    }
    // Every try has failed, so the socket and the startup() from above are both undone here.
    api.closeSocket(socket);
    api.cleanup();
    return failure(lastError,
                   QStringLiteral("Connection failed (Tried all layouts for GUID and Port 1)"));
}
