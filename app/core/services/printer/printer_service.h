#pragma once

#include "core/services/printer/label_print_job.h"
#include "core/services/printer/printer_device.h"
#include "core/services/printer/receipt_print_job.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <optional>

// The one way the client reaches its Bluetooth receipt printer and the scale on the same link:
// connect, scan, print, and follow the link's state and the scale's weights. Failures are
// PrinterExceptions; screens show their localizationKey. A registry singleton.
class PrinterService : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual PrinterConnectionState connectionState() const = 0;
    // The device of the open link.
    virtual std::optional<PrinterDevice> connectedDevice() const = 0;
    // The state is connected and a device is recorded.
    virtual QCoro::Task<bool> isConnected() = 0;
    // A socket is still open; says nothing about the state.
    virtual QCoro::Task<bool> isConnectionAlive() = 0;
    // Checks Bluetooth, then connects within the connect limit.
    virtual QCoro::Task<void> connect(PrinterDevice device) = 0;
    // Closes the link and stops the scale; the next consumeUserInitiatedDisconnect answers true.
    virtual QCoro::Task<void> disconnect() = 0;
    // True once after a disconnect, then false: tells a disconnect the user asked for from a
    // lost link.
    virtual bool consumeUserInitiatedDisconnect() = 0;
    virtual QCoro::Task<QList<PrinterDevice>> scanDevices() = 0;
    // Queued behind earlier jobs; completes when every copy has been written.
    virtual QCoro::Task<void> printReceipt(ReceiptPrintJob job) = 0;
    // Queued like receipts; one copy.
    virtual QCoro::Task<void> printLabel(LabelPrintJob job) = 0;
    // The test receipt in this layout.
    virtual QCoro::Task<void> testPrint(ReceiptLayout layout) = 0;
    // Reconnects to the last printer; never fails (a failure is logged).
    virtual QCoro::Task<void> reconnectOnBoot() = 0;

signals:
    // Every transition of the link, delivered after it happened; no replay to new listeners.
    void connectionStateChanged(PrinterConnectionState state);
    // The scale's weights while a printer is connected.
    void weightChanged(double weight);
};
