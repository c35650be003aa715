/*
 * Runs the printer scan and the connect as coroutines that publish their progress as whole states.
 * A listener turns each state into rows for the view, and the loading flags in the state decide
 * which user actions are let through. A connect can fail by an exception, by a negative
 * isConnected() answer or by the service's own signal.
 */
#include "bluetooth_device_picker_cubit.h"

#include "core/di/service_registry.h"
#include "core/services/printer/printer_exception.h"
#include "core/services/printer/printer_service.h"
#include "platform/async/detach.h"

namespace {
const QString kNoDevicesKey = QStringLiteral("receipt_no_devices");
const QString kConnectFailedKey = QStringLiteral("receipt_err_connect");
} // namespace

// The numbers follow the order of roleNames(), so a new or moved role needs both places changed.
QVariant PrinterDeviceRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return name;
    case 1:
        return address;
    default:
        return selected;
    }
}

BluetoothDevicePickerCubit::BluetoothDevicePickerCubit(QObject *parent)
    : BluetoothDevicePickerCubit(sl<PrinterService>(), parent)
{
}

BluetoothDevicePickerCubit::BluetoothDevicePickerCubit(
    std::shared_ptr<PrinterService> printerService, QObject *parent)
    : Cubit(BluetoothDevicePickerState(), parent)
    , m_printerService(std::move(printerService))
    , m_rows(new ListModel<PrinterDeviceRow>(this))
{
    // Listening starts before startScan(), so the states of the first scan reach the rows.
    listen(this, [this](const BluetoothDevicePickerState &shown) { showRows(shown); });
    QObject::connect(m_printerService.get(), &PrinterService::connectionStateChanged, this,
                     [this](PrinterConnectionState connectionState) {
                         onConnectionStateChanged(connectionState);
                     });
    startScan();
}

void BluetoothDevicePickerCubit::showRows(const BluetoothDevicePickerState &shown)
{
    QList<PrinterDeviceRow> rows;
    // Rows keep the order of the devices, which lets select() use a row's index on
    // state().devices.
    for (qsizetype i = 0; i < shown.devices.size(); ++i)
        rows.append({shown.devices[i].name, shown.devices[i].address, i == shown.selectedIndex});
    m_rows->setRows(rows);
}

void BluetoothDevicePickerCubit::startScan()
{
    if (isClosed() || !canRescan())
        return;
    detach(scan());
}

QCoro::Task<void> BluetoothDevicePickerCubit::scan()
{
    const Guard alive = guard();
    // A fresh state drops the old devices, selection and error, so no index is left pointing into
    // a list that is gone.
    emitState({.scanStatus = ActionStatus::Loading});
    std::exception_ptr error;
    try {
        const QList<PrinterDevice> found = co_await m_printerService->scanDevices();
        if (alive)
            emitState({.devices = found,
                       .scanStatus = ActionStatus::Success,
                       .errorKey = found.isEmpty() ? kNoDevicesKey : QString()});
        co_return;
    } catch (...) {
        error = std::current_exception();
    }
    if (alive)
        emitState(
            {.scanStatus = ActionStatus::Failure, .errorKey = printerLocalizationKeyFrom(error)});
}

void BluetoothDevicePickerCubit::select(int index)
{
    if (connecting() || index < 0 || index >= state().devices.size())
        return;
    BluetoothDevicePickerState next = state();
    next.selectedIndex = index;
    emitState(next);
}

void BluetoothDevicePickerCubit::connectSelected()
{
    if (isClosed() || !canConnect())
        return;
    detach(connectTo(state().devices.at(state().selectedIndex)));
}

// The device is taken by value: the coroutine outlives the call, and a reference into state()
// could dangle after the next emitState().
QCoro::Task<void> BluetoothDevicePickerCubit::connectTo(PrinterDevice device)
{
    const Guard alive = guard();
    BluetoothDevicePickerState connecting = state();
    connecting.connectStatus = ActionStatus::Loading;
    connecting.errorKey.clear();
    emitState(connecting);
    // Used when connect() returns without throwing but isConnected() says no; an exception puts
    // its own key here.
    QString errorKey = kConnectFailedKey;
    try {
        co_await m_printerService->connect(device);
        if (!alive)
            co_return;
        const bool connected = co_await m_printerService->isConnected();
        if (connected) {
            if (alive)
                finish(true);
            co_return;
        }
    } catch (...) {
        errorKey = printerLocalizationKeyFrom(std::current_exception());
    }
    if (!alive)
        co_return;
    // The state is read afresh, since the failure signal may have changed it during the awaits.
    BluetoothDevicePickerState failed = state();
    failed.connectStatus = ActionStatus::Failure;
    failed.errorKey = errorKey;
    emitState(failed);
}

void BluetoothDevicePickerCubit::onConnectionStateChanged(PrinterConnectionState connectionState)
{
    // Once a failure is recorded connecting() is false, so a repeated signal changes nothing.
    if (isClosed() || !connecting() || connectionState != PrinterConnectionState::connectionFailed)
        return;
    BluetoothDevicePickerState failed = state();
    failed.connectStatus = ActionStatus::Failure;
    if (failed.errorKey.isEmpty())
        failed.errorKey = kConnectFailedKey;
    emitState(failed);
}

void BluetoothDevicePickerCubit::cancel()
{
    if (canCancel())
        finish(false);
}

void BluetoothDevicePickerCubit::finish(bool connected)
{
    if (isClosed() || m_isClosing)
        return;
    // Set before the signal, so a slot that calls cancel() from finished() causes no second one.
    m_isClosing = true;
    emit finished(connected);
}
