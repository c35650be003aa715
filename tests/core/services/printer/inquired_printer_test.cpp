/*
 * Checks how a Bluetooth inquiry record becomes a printer device: name trimmed, numeric address
 * written out, flag carried over.
 */
#include "core/services/printer/inquired_printer.h"

#include <gtest/gtest.h>

namespace {

TEST(InquiredPrinter, NamesTheDeviceAndWritesTheAddressAsSixUpperCasePairs)
{
    struct Case
    {
        BluetoothInquiryRecord record;
        PrinterDevice device;
    };
    // Small addresses keep their leading zeros, so 1 ends in 00:01. A missing or blank name is
    // replaced by one containing the address, which keeps unnamed printers apart.
    const Case cases[] = {
        {{0x0011223344AAULL, QStringLiteral(" RPP02N "), true},
         {QStringLiteral("RPP02N"), QStringLiteral("00:11:22:33:44:AA"), true}},
        {{0xDC0D30A1B2C3ULL, QString(), false},
         {QStringLiteral("Bluetooth Printer (DC:0D:30:A1:B2:C3)"),
          QStringLiteral("DC:0D:30:A1:B2:C3"), false}},
        {{0x000000000001ULL, QStringLiteral("   "), false},
         {QStringLiteral("Bluetooth Printer (00:00:00:00:00:01)"),
          QStringLiteral("00:00:00:00:00:01"), false}},
    };
    for (const Case &each : cases)
        EXPECT_EQ(printerDeviceFrom(each.record), each.device) << each.device.address.toStdString();
}

} // namespace
