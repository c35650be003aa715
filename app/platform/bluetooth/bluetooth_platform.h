#pragma once

#include "bluetooth_inquiry.h"
#include "bluetooth_socket_api.h"

#include <QString>
#include <memory>

// The Bluetooth calls the printer code uses: sockets, the radio check and the inquiry.
struct BluetoothPlatform
{
    std::shared_ptr<BluetoothSocketApi> sockets;
    std::shared_ptr<BluetoothInquiry> inquiry;
};

// The environment variable that names a capture file; it wins over the setting.
inline constexpr char kPrinterCaptureEnvironmentVariable[] = "QUILLO_PRINTER_CAPTURE";

// The capture device when QUILLO_PRINTER_CAPTURE or captureSetting names a file, else the
// platform's own Bluetooth (Windows Sockets on Windows, Qt Bluetooth elsewhere).
BluetoothPlatform chooseBluetoothPlatform(const QString &captureSetting);
