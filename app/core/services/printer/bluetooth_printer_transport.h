#pragma once

#include "core/services/printer/bluetooth_socket_manager.h"
#include "core/services/printer/printer_device.h"
#include "platform/bluetooth/bluetooth_inquiry.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <memory>
#include <optional>

// The printer link: owns the connection state, the connected device and the last printer in the
// settings ("last_connected_printer_mac", "last_connected_printer_name"). Failures are
// PrinterExceptions.
class BluetoothPrinterTransport : public QObject
{
    Q_OBJECT

public:
    BluetoothPrinterTransport(std::shared_ptr<BluetoothSocketManager> sockets,
                              std::shared_ptr<BluetoothInquiry> inquiry, QObject *parent = nullptr);

    PrinterConnectionState connectionState() const { return m_state; }
    const std::optional<PrinterDevice> &connectedDevice() const { return m_connectedDevice; }
    BluetoothSocketManager &sockets() const { return *m_sockets; }

    // Closes any open link, then connects; remembers the device as the last printer.
    QCoro::Task<void> connect(PrinterDevice device);
    // Closes the link; never fails.
    QCoro::Task<void> disconnect();
    // Completes when every byte is sent; a failed send closes the link.
    QCoro::Task<void> write(QByteArray bytes);
    // A socket is open; no input or output.
    bool isConnectionAlive() const { return m_sockets->isConnected(); }
    // One inquiry, between the states scanning and (unless a link is still open) disconnected.
    QCoro::Task<QList<PrinterDevice>> scanDevices();
    // Connects to the remembered printer when both settings are set; does nothing otherwise.
    QCoro::Task<void> reconnectLast();

signals:
    // Every state set, repeats included, delivered after the change (queued), in order.
    void connectionStateChanged(PrinterConnectionState state);

private:
    void setState(PrinterConnectionState state);
    void onSocketDisconnected();

    std::shared_ptr<BluetoothSocketManager> m_sockets;
    std::shared_ptr<BluetoothInquiry> m_inquiry;
    PrinterConnectionState m_state = PrinterConnectionState::disconnected;
    std::optional<PrinterDevice> m_connectedDevice;
};
