#pragma once

#include "core/services/printer/printer_device.h"
#include "platform/bluetooth/bluetooth_inquiry.h"

// The six low bytes of a Bluetooth address, most significant first, as upper-case hexadecimal
// pairs joined by ":".
QString bluetoothAddressText(quint64 address);

// A printer as an inquiry reported it; a device without a name (or a blank one) is called
// "Bluetooth Printer (<address>)".
PrinterDevice printerDeviceFrom(const BluetoothInquiryRecord &record);
