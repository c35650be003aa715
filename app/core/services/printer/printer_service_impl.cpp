/*
 * Sits between callers and the Bluetooth transport: it checks Bluetooth, bounds the time spent
 * connecting, queues print jobs and turns foreign errors into PrinterExceptions. The link's state
 * lives in the transport, whose signal first starts or stops the scale and is then passed on.
 * Receipts and labels share one queue and one copy loop, which encodes, writes and, for raster
 * printers, sends a feed and cut.
 */
#include "printer_service_impl.h"

#include "core/services/printer/escpos_raster_helper.h"
#include "core/services/printer/printer_exception.h"
#include "core/storage/shared_pref.h"
#include "platform/async/completion_signal.h"
#include "platform/async/detach.h"
#include "platform/async/uncaught_errors.h"
#include "platform/bluetooth/bluetooth_log.h"

namespace {

// Feed six lines (two for a label) and cut: raster printers get no cut from the encoders.
const QByteArray kRasterFeedAndCut = QByteArray::fromHex("1B64061D5600");
const QByteArray kRasterCompactFeedAndCut = QByteArray::fromHex("1B64021D5600");

// Runs detached and may outlast the connect() that started it, so it holds its own shares of the
// transport and the signal. Errors go into the signal, since nobody awaits this task to receive
// them.
QCoro::Task<void> connectAndReport(std::shared_ptr<BluetoothPrinterTransport> transport,
                                   PrinterDevice device, std::shared_ptr<CompletionSignal> attempt)
{
    std::exception_ptr error;
    try {
        co_await transport->connect(device);
    } catch (...) {
        error = std::current_exception();
    }
    attempt->complete(error);
}

// A PrinterException as it is; any other error wrapped by wrap.
template <typename Wrapper> [[noreturn]] void rethrowAsPrinterError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const PrinterException &) {
        // A bare throw keeps the concrete exception type, and with it the code and cause.
        throw;
    } catch (...) {
        throw Wrapper(UncaughtErrors::describe(error));
    }
}

} // namespace

PrinterServiceImpl::PrinterServiceImpl(std::shared_ptr<PermissionService> permissionService,
                                       std::shared_ptr<WeightScaleService> scaleService,
                                       std::shared_ptr<BluetoothPrinterTransport> transport,
                                       std::chrono::milliseconds connectLimit)
    : m_permissionService(std::move(permissionService))
    , m_scaleService(std::move(scaleService))
    , m_transport(std::move(transport))
    , m_connectLimit(connectLimit)
{
    // The scale is switched before the signal is passed on, so listeners find it already started
    // or stopped. Using this object as context ends the connection when the service is destroyed.
    QObject::connect(m_transport.get(), &BluetoothPrinterTransport::connectionStateChanged, this,
                     [this](PrinterConnectionState state) {
                         onConnectionChanged(state);
                         emit connectionStateChanged(state);
                     });
    QObject::connect(m_scaleService.get(), &WeightScaleService::weightChanged, this,
                     &PrinterService::weightChanged);
}

PrinterConnectionState PrinterServiceImpl::connectionState() const
{
    return m_transport->connectionState();
}

std::optional<PrinterDevice> PrinterServiceImpl::connectedDevice() const
{
    return m_transport->connectedDevice();
}

QCoro::Task<bool> PrinterServiceImpl::isConnected()
{
    co_return m_transport->connectionState() == PrinterConnectionState::connected &&
        m_transport->connectedDevice().has_value();
}

QCoro::Task<bool> PrinterServiceImpl::isConnectionAlive()
{
    co_return m_transport->isConnectionAlive();
}

// Asks for permissions after Bluetooth is found enabled; if it is off, the call fails without a
// permission request.
QCoro::Task<void> PrinterServiceImpl::ensureBluetoothReady()
{
    const bool enabled = co_await m_permissionService->isBluetoothEnabled();
    if (!enabled)
        throw PrinterBluetoothDisabledException();
    const bool permitted = co_await m_permissionService->requestBluetoothPermissions();
    if (!permitted)
        throw PrinterPermissionDeniedException();
}

QCoro::Task<void> PrinterServiceImpl::ensureBluetoothReadyIfNeeded()
{
    // On a connected link both checks are skipped, so printing there makes no permission request.
    if (m_transport->connectionState() != PrinterConnectionState::connected)
        co_await ensureBluetoothReady();
}

QCoro::Task<void> PrinterServiceImpl::connect(PrinterDevice device)
{
    co_await ensureBluetoothReady();
    // The limit does not cancel the attempt: a late success still leaves the printer connected.
    const auto attempt = std::make_shared<CompletionSignal>();
    detach(connectAndReport(m_transport, device, attempt));
    // False means the limit passed without an answer, and the exception thrown for that carries no
    // cause; an attempt that failed in time is reported below with its error.
    const bool answered = co_await attempt->waitFor(m_connectLimit);
    if (!answered)
        throw PrinterConnectionFailedException();
    if (attempt->error())
        rethrowAsPrinterError<PrinterConnectionFailedException>(attempt->error());
}

QCoro::Task<void> PrinterServiceImpl::disconnect()
{
    // Set first, so listeners of the coming "disconnected" find it.
    m_userInitiatedDisconnect = true;
    co_await m_transport->disconnect();
    m_scaleService->stop();
}

bool PrinterServiceImpl::consumeUserInitiatedDisconnect()
{
    // Reads and clears the flag in one step, so one disconnect is reported to one caller, even
    // after several calls to disconnect().
    return std::exchange(m_userInitiatedDisconnect, false);
}

QCoro::Task<QList<PrinterDevice>> PrinterServiceImpl::scanDevices()
{
    co_await ensureBluetoothReady();
    std::exception_ptr error;
    try {
        // An empty list is returned as it is; finding no devices is not turned into an exception
        // here.
        QList<PrinterDevice> devices = co_await m_transport->scanDevices();
        co_return devices;
    } catch (...) {
        error = std::current_exception();
    }
    rethrowAsPrinterError<PrinterScanFailedException>(error);
}

// Runs inside the print queue. The encoder is passed by value, so it lives in the coroutine's
// frame across the awaits.
QCoro::Task<void> PrinterServiceImpl::printCopies(std::function<QByteArray()> encode, int copies,
                                                  bool compact)
{
    // A job that would print nothing is a failure its caller shows, never a silent success.
    if (copies < 1)
        throw PrinterWriteFailedException(QStringLiteral("no copies to print"));
    co_await ensureBluetoothReadyIfNeeded();
    // The recorded state is checked once for the job; the socket is checked again before each
    // copy, because the link can drop between copies.
    const bool connected = co_await isConnected();
    if (!connected)
        throw PrinterNotConnectedException();
    for (int copy = 0; copy < copies; ++copy) {
        std::exception_ptr error;
        try {
            if (!m_transport->isConnectionAlive())
                throw PrinterNotConnectedException();
            // Each copy is encoded afresh, so it carries its own time.
            const QByteArray bytes = encode();
            co_await m_transport->write(bytes);
            // Inside the loop, so that each copy is fed and cut on its own.
            co_await sendFeedAndCutIfRaster(compact);
        } catch (...) {
            error = std::current_exception();
        }
        // The first failure ends the job: if the second of three copies fails, the first is
        // already printed and the third is not tried. Printing the job again would repeat the
        // first.
        if (error)
            rethrowAsPrinterError<PrinterWriteFailedException>(error);
    }
}

QCoro::Task<void> PrinterServiceImpl::printReceipt(ReceiptPrintJob job)
{
    // The job is captured by value because it may wait behind earlier ones; the inner lambda has
    // its own copy for encoding.
    SerialTaskQueue::Job print = [this, job] {
        return printCopies([this, job] { return m_encoder.encode(job); }, job.copies, false);
    };
    co_await m_printQueue.run(std::move(print));
}

QCoro::Task<void> PrinterServiceImpl::printLabel(LabelPrintJob job)
{
    // Passes a fixed count of 1, so the job's copies field has no effect here; true selects the
    // shorter feed.
    SerialTaskQueue::Job print = [this, job] {
        return printCopies([this, job] { return m_encoder.encodeLabel(job); }, 1, true);
    };
    co_await m_printQueue.run(std::move(print));
}

QCoro::Task<void> PrinterServiceImpl::testPrint(ReceiptLayout layout)
{
    ReceiptPrintJob test = ReceiptPrintJob::test(layout);
    // Goes through printReceipt, so a test waits its turn and meets the same checks as a sale's
    // receipt.
    co_await printReceipt(std::move(test));
}

QCoro::Task<void> PrinterServiceImpl::sendFeedAndCutIfRaster(bool compact)
{
    // The choice rests on the printer name stored in the settings, read again for each copy, not
    // on the transport's current device.
    const QString printerName =
        SharedPref::getString(QStringLiteral("last_connected_printer_name"));
    if (!EscPosRasterHelper::shouldUseRaster(printerName))
        co_return;
    QByteArray feedAndCut = compact ? kRasterCompactFeedAndCut : kRasterFeedAndCut;
    co_await m_transport->write(std::move(feedAndCut));
}

QCoro::Task<void> PrinterServiceImpl::reconnectOnBoot()
{
    try {
        // Calls the transport directly, so neither the Bluetooth checks nor the connect limit of
        // connect() apply.
        co_await m_transport->reconnectLast();
    } catch (...) {
        qCInfo(lcRfcomm).noquote() << QStringLiteral("[PrinterService] Boot reconnect skipped: ") +
                                          UncaughtErrors::describe(std::current_exception());
    }
}

void PrinterServiceImpl::onConnectionChanged(PrinterConnectionState state)
{
    switch (state) {
    case PrinterConnectionState::connected:
        m_scaleService->start();
        break;
    case PrinterConnectionState::disconnected:
    case PrinterConnectionState::connectionFailed:
        m_scaleService->stop();
        break;
    // Scanning and connecting leave the scale as it was; it changes when an attempt has an
    // outcome.
    case PrinterConnectionState::scanning:
    case PrinterConnectionState::connecting:
        break;
    }
}
