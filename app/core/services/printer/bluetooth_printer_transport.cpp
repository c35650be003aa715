/*
 * Keeps the printer's connection state over a socket manager and a device inquiry. The coroutines
 * update m_state and m_connectedDevice around the awaited socket work, and a callback from the
 * manager sets both back when the link is lost. That callback is registered once a link is open
 * and cleared before a deliberate close, so an expected end is not taken for a loss.
 */
#include "bluetooth_printer_transport.h"

#include "core/services/printer/inquired_printer.h"
#include "core/services/printer/printer_exception.h"
#include "core/storage/shared_pref.h"
#include "platform/async/uncaught_errors.h"
#include "platform/bluetooth/bluetooth_log.h"

#include <QPointer>

namespace {
const QString kLastPrinterAddressKey = QStringLiteral("last_connected_printer_mac");
const QString kLastPrinterNameKey = QStringLiteral("last_connected_printer_name");
} // namespace

BluetoothPrinterTransport::BluetoothPrinterTransport(
    std::shared_ptr<BluetoothSocketManager> sockets, std::shared_ptr<BluetoothInquiry> inquiry,
    QObject *parent)
    : QObject(parent)
    , m_sockets(std::move(sockets))
    , m_inquiry(std::move(inquiry))
{
}

void BluetoothPrinterTransport::setState(PrinterConnectionState state)
{
    m_state = state;
    // The state is captured by value, so connecting followed at once by connected still arrives as
    // two signals. With this as context, a delivery still queued when the object is destroyed is
    // dropped.
    QMetaObject::invokeMethod(
        this, [this, state] { emit connectionStateChanged(state); }, Qt::QueuedConnection);
}

void BluetoothPrinterTransport::onSocketDisconnected()
{
    m_connectedDevice.reset();
    setState(PrinterConnectionState::disconnected);
}

QCoro::Task<void> BluetoothPrinterTransport::connect(PrinterDevice device)
{
    if (m_sockets->isConnected() || m_connectedDevice)
        co_await disconnect();
    setState(PrinterConnectionState::connecting);
    std::exception_ptr error;
    try {
        const bool opened = co_await m_sockets->connect(device.address);
        if (!opened)
            throw PrinterConnectionFailedException();
        m_connectedDevice = device;
        setState(PrinterConnectionState::connected);
        // The manager gives up its callback on a disconnect and on a lost link, so each new
        // connection has to register it again.
        m_sockets->setOnDisconnected([this] { onSocketDisconnected(); });
        co_await SharedPref::setString(kLastPrinterAddressKey, device.address);
        co_await SharedPref::setString(kLastPrinterNameKey, device.name);
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    m_connectedDevice.reset();
    m_sockets->setOnDisconnected(nullptr);
    if (m_state == PrinterConnectionState::connecting)
        setState(PrinterConnectionState::connectionFailed);
    // Rethrown to sort it by type: a PrinterException passes unchanged, anything else is wrapped
    // so that callers need to catch only that family.
    try {
        std::rethrow_exception(error);
    } catch (const PrinterException &) {
        throw;
    } catch (...) {
        throw PrinterConnectionFailedException(UncaughtErrors::describe(error));
    }
}

QCoro::Task<void> BluetoothPrinterTransport::disconnect()
{
    // Cleared before the await, so that closing the socket cannot also run onSocketDisconnected().
    m_sockets->setOnDisconnected(nullptr);
    co_await m_sockets->disconnect();
    m_connectedDevice.reset();
    setState(PrinterConnectionState::disconnected);
}

QCoro::Task<void> BluetoothPrinterTransport::write(QByteArray bytes)
{
    if (!m_sockets->isConnected())
        throw PrinterNotConnectedException();
    const bool written = co_await m_sockets->write(bytes);
    if (written)
        co_return;
    // The manager's write() drops the socket itself after a failed send, so only the bookkeeping
    // here remains. It is done before the throw, so the caller already finds the state
    // disconnected.
    m_sockets->setOnDisconnected(nullptr);
    m_connectedDevice.reset();
    setState(PrinterConnectionState::disconnected);
    throw PrinterWriteFailedException();
}

QCoro::Task<QList<PrinterDevice>> BluetoothPrinterTransport::scanDevices()
{
    setState(PrinterConnectionState::scanning);
    QList<BluetoothInquiryRecord> records;
    std::exception_ptr error;
    try {
        records = co_await m_inquiry->inquire();
    } catch (...) {
        // Held back until the state has left scanning, which has to happen after a failed inquiry
        // too.
        error = std::current_exception();
    }
    // A printer whose link survived the inquiry is still connected.
    if (m_connectedDevice && m_sockets->isConnected()) {
        setState(PrinterConnectionState::connected);
    } else {
        m_connectedDevice.reset();
        setState(PrinterConnectionState::disconnected);
    }
    if (error) {
        qCWarning(lcRfcomm).noquote() << QStringLiteral("[WindowsBluetoothTransport] scan failed:")
                                      << UncaughtErrors::describe(error);
        throw PrinterScanFailedException(UncaughtErrors::describe(error));
    }
    QList<PrinterDevice> devices;
    for (const BluetoothInquiryRecord &record : std::as_const(records))
        devices.append(printerDeviceFrom(record));
    co_return devices;
}

QCoro::Task<void> BluetoothPrinterTransport::reconnectLast()
{
    const QString address = SharedPref::getString(kLastPrinterAddressKey);
    const QString name = SharedPref::getString(kLastPrinterNameKey);
    // An address without a name, or the reverse, counts as nothing remembered.
    if (address.isEmpty() || name.isEmpty())
        co_return;
    PrinterDevice remembered{name, address, false};
    co_await connect(std::move(remembered));
}
