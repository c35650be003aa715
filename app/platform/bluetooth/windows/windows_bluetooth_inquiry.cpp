/*
 * Moves the blocking Bluetooth calls onto worker threads and lets the caller await them as
 * coroutines. Each method logs, starts one worker, suspends until its result is there and logs the
 * outcome. The workers handle plain types; the change to Qt types comes after the wait.
 */
#include "windows_bluetooth_inquiry.h"

#include "bluetooth_radio_calls.h"
#include "platform/bluetooth/bluetooth_log.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace {
const QString kWindowsScannerTag = QStringLiteral("[WindowsBluetoothScanner] ");
}

// A failed search also gives false, because hasRadio() does not tell it from a missing radio. No
// member is used after the wait.
QCoro::Task<bool> WindowsBluetoothInquiry::isBluetoothEnabled()
{
    qCInfo(lcRfcomm).noquote() << kWindowsScannerTag +
                                      QStringLiteral("Checking Bluetooth radio status...");
    QFuture<bool> checking = QtConcurrent::run(&bluetooth_radio::hasRadio);
    const bool found = co_await checking;
    qCInfo(lcRfcomm).noquote() << kWindowsScannerTag +
                                      (found
                                           ? QStringLiteral("Active Bluetooth radio found.")
                                           : QStringLiteral(
                                                 "No active Bluetooth radio found on the system."));
    co_return found;
}

QCoro::Task<QList<BluetoothInquiryRecord>> WindowsBluetoothInquiry::inquire()
{
    qCInfo(lcRfcomm).noquote()
        << kWindowsScannerTag +
               QStringLiteral("Executing BluetoothFindFirstDevice (blocking inquiry)...");
    // The calling thread stays free during the inquiry, which would otherwise hold up its event
    // loop for seconds.
    QFuture<std::vector<bluetooth_radio::InquiryRecord>> inquiring =
        QtConcurrent::run(&bluetooth_radio::inquire);
    const std::vector<bluetooth_radio::InquiryRecord> found = co_await inquiring;
    QList<BluetoothInquiryRecord> records;
    // The mask keeps the low 48 bits, so 0xFFFF001122334455 becomes 0x001122334455 and compares
    // equal to an address parsed from text.
    for (const bluetooth_radio::InquiryRecord &each : found)
        records.append({each.address & 0xFFFFFFFFFFFFULL, QString::fromStdU16String(each.name),
                        each.remembered});
    qCInfo(lcRfcomm).noquote() << kWindowsScannerTag +
                                      QStringLiteral("Scan complete. Total found devices:")
                               << records.size();
    co_return records;
}
