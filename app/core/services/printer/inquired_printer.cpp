/*
 * Turns an inquiry record into the device value the printer code works with, formatting the
 * address once so that the fallback name and the address field agree.
 */
#include "inquired_printer.h"

#include <QStringList>

QString bluetoothAddressText(quint64 address)
{
    QStringList pairs;
    // Bits 47 to 40 come first and bits above 47 are dropped; a byte of 5 is padded to "05".
    for (int shift = 40; shift >= 0; shift -= 8)
        pairs.append(
            QStringLiteral("%1").arg((address >> shift) & 0xFF, 2, 16, QLatin1Char('0')).toUpper());
    return pairs.join(QLatin1Char(':'));
}

PrinterDevice printerDeviceFrom(const BluetoothInquiryRecord &record)
{
    const QString address = bluetoothAddressText(record.address);
    QString name = record.name.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Bluetooth Printer (%1)").arg(address);
    return {name, address, record.paired};
}
