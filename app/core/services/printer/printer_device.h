#pragma once

#include <QString>

// A Bluetooth printer found by a scan or remembered from the last connection.
struct PrinterDevice
{
    QString name;          // as the system reports it, or "Bluetooth Printer (<address>)"
    QString address;       // six upper-case hexadecimal pairs joined by ":"
    bool isPaired = false; // false for a device rebuilt from the settings

    bool operator==(const PrinterDevice &) const = default;
};

// The state of the printer link, owned and emitted by the transport.
enum class PrinterConnectionState {
    disconnected,
    scanning,
    connecting,
    connected,
    connectionFailed
};
