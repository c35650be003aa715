#pragma once

#include "core/services/permission_service.h"
#include "core/services/printer/bluetooth_printer_transport.h"
#include "core/services/printer/printer_service.h"
#include "core/services/printer/receipt_escpos_encoder.h"
#include "core/services/printer/weight_scale_service.h"
#include "platform/async/serial_task_queue.h"

#include <chrono>
#include <memory>

// The printer service over the Bluetooth transport: a Bluetooth-ready check before scanning and
// connecting (and before printing while not connected), the connect limit, one queue of print
// jobs, copies with a per-copy link check, the closing feed and cut of raster printers, and the
// scale started and stopped with the link.
class PrinterServiceImpl : public PrinterService
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kConnectLimit{20000};

    PrinterServiceImpl(std::shared_ptr<PermissionService> permissionService,
                       std::shared_ptr<WeightScaleService> scaleService,
                       std::shared_ptr<BluetoothPrinterTransport> transport,
                       std::chrono::milliseconds connectLimit = kConnectLimit);

    PrinterConnectionState connectionState() const override;
    std::optional<PrinterDevice> connectedDevice() const override;
    QCoro::Task<bool> isConnected() override;
    QCoro::Task<bool> isConnectionAlive() override;
    QCoro::Task<void> connect(PrinterDevice device) override;
    QCoro::Task<void> disconnect() override;
    bool consumeUserInitiatedDisconnect() override;
    QCoro::Task<QList<PrinterDevice>> scanDevices() override;
    QCoro::Task<void> printReceipt(ReceiptPrintJob job) override;
    QCoro::Task<void> printLabel(LabelPrintJob job) override;
    QCoro::Task<void> testPrint(ReceiptLayout layout) override;
    QCoro::Task<void> reconnectOnBoot() override;

private:
    QCoro::Task<void> ensureBluetoothReady();
    QCoro::Task<void> ensureBluetoothReadyIfNeeded();
    // Writes each copy's bytes after checking the link, then the raster feed and cut.
    QCoro::Task<void> printCopies(std::function<QByteArray()> encode, int copies, bool compact);
    QCoro::Task<void> sendFeedAndCutIfRaster(bool compact);
    void onConnectionChanged(PrinterConnectionState state);

    std::shared_ptr<PermissionService> m_permissionService;
    std::shared_ptr<WeightScaleService> m_scaleService;
    std::shared_ptr<BluetoothPrinterTransport> m_transport;
    std::chrono::milliseconds m_connectLimit;
    ReceiptEscPosEncoder m_encoder;
    SerialTaskQueue m_printQueue;
    bool m_userInitiatedDisconnect = false;
};
