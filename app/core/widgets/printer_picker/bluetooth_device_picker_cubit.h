#pragma once

#include "core/services/printer/printer_device.h"
#include "platform/state/action_status.h"
#include "platform/state/cubit.h"
#include "platform/state/list_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QtQml/qqmlregistration.h>
#include <memory>

class PrinterService;

// What the printer picker shows.
struct BluetoothDevicePickerState
{
    QList<PrinterDevice> devices; // of the last scan
    ActionStatus::Value scanStatus = ActionStatus::Initial;
    ActionStatus::Value connectStatus = ActionStatus::Initial;
    int selectedIndex = -1;
    QString errorKey; // text key of the message shown; empty for none

    bool operator==(const BluetoothDevicePickerState &) const = default;
};

// One printer row of the picker.
struct PrinterDeviceRow
{
    QString name;
    QString address;
    bool selected = false;

    QString key() const { return address; }
    static QList<QByteArray> roleNames() { return {"name", "address", "selected"}; }
    QVariant roleValue(int role) const;
    bool operator==(const PrinterDeviceRow &) const = default;
};

// The printer picker's state holder: scans as soon as it is made, lets the user select a printer
// and connect, and reports the end once, with true only when a printer is connected. Answers
// that arrive after close() are dropped.
class BluetoothDevicePickerCubit : public StateHolderBase(Cubit<BluetoothDevicePickerState>)
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(KeyedListModel *devices READ devices CONSTANT)
    Q_PROPERTY(ActionStatus::Value scanStatus READ scanStatus NOTIFY stateChanged)
    Q_PROPERTY(ActionStatus::Value connectStatus READ connectStatus NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(bool hasDevices READ hasDevices NOTIFY stateChanged)
    Q_PROPERTY(bool canRescan READ canRescan NOTIFY stateChanged)
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY stateChanged)
    Q_PROPERTY(bool canConnect READ canConnect NOTIFY stateChanged)

public:
    // Takes the printer service from the registry.
    explicit BluetoothDevicePickerCubit(QObject *parent = nullptr);
    explicit BluetoothDevicePickerCubit(std::shared_ptr<PrinterService> printerService,
                                        QObject *parent = nullptr);

    Q_INVOKABLE void startScan();
    // Selects the row at index; ignored while a connect runs.
    Q_INVOKABLE void select(int index);
    Q_INVOKABLE void connectSelected();
    Q_INVOKABLE void cancel();

    ListModel<PrinterDeviceRow> *devices() const { return m_rows; }
    ActionStatus::Value scanStatus() const { return state().scanStatus; }
    ActionStatus::Value connectStatus() const { return state().connectStatus; }
    QString errorMessage() const { return state().errorKey; }
    bool hasDevices() const { return !state().devices.isEmpty(); }
    bool canRescan() const { return !scanning() && !connecting(); }
    bool canCancel() const { return !connecting(); }
    bool canConnect() const { return state().selectedIndex >= 0 && !connecting(); }

signals:
    // Once per picker: true when a printer is connected, false when the user cancelled.
    void finished(bool connected);

private:
    QCoro::Task<void> scan();
    QCoro::Task<void> connectTo(PrinterDevice device);
    void onConnectionStateChanged(PrinterConnectionState connectionState);
    void finish(bool connected);
    bool scanning() const { return state().scanStatus == ActionStatus::Loading; }
    bool connecting() const { return state().connectStatus == ActionStatus::Loading; }
    void showRows(const BluetoothDevicePickerState &shown);

    std::shared_ptr<PrinterService> m_printerService;
    ListModel<PrinterDeviceRow> *m_rows = nullptr;
    bool m_isClosing = false;
};
