/*
 * Checks for a radio and lists nearby devices through Qt Bluetooth. The radio check finishes
 * without suspending, while inquire() starts a discovery agent, suspends until it finishes or a
 * time limit passes, and then turns whatever the agent has found into records. Errors are logged
 * and do not reach the caller.
 */
#include "qt_bluetooth_inquiry.h"

#include "bluetooth_log.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QCoro/QCoroSignal>

namespace {

const QString kScannerTag = QStringLiteral("[WindowsBluetoothScanner] ");
// About as long as the inquiry of the other platforms (4 x 1.28 s).
constexpr int kQtInquiryMilliseconds = 5120;

} // namespace

QCoro::Task<bool> QtBluetoothInquiry::isBluetoothEnabled()
{
    const QList<QBluetoothHostInfo> radios = QBluetoothLocalDevice::allDevices();
    for (const QBluetoothHostInfo &radio : radios) {
        // Any mode other than powered off will do, so a radio that is not discoverable still
        // counts. The first match ends the search.
        if (QBluetoothLocalDevice(radio.address()).hostMode() !=
            QBluetoothLocalDevice::HostPoweredOff) {
            qCInfo(lcRfcomm).noquote()
                << kScannerTag + QStringLiteral("Active Bluetooth radio found.");
            co_return true;
        }
    }
    qCInfo(lcRfcomm).noquote() << kScannerTag +
                                      QStringLiteral(
                                          "No active Bluetooth radio found on the system.");
    // Also the answer when the machine has no adapter, since the loop then has nothing to visit.
    co_return false;
}

QCoro::Task<QList<BluetoothInquiryRecord>> QtBluetoothInquiry::inquire()
{
    // Lives in the coroutine frame, so it survives the suspension below and is destroyed when the
    // coroutine ends.
    QBluetoothDeviceDiscoveryAgent agent;
    agent.setLowEnergyDiscoveryTimeout(kQtInquiryMilliseconds);
    // Only logs; devices found before the error are still returned further down.
    QObject::connect(&agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, &agent,
                     [&agent](QBluetoothDeviceDiscoveryAgent::Error error) {
                         qCWarning(lcRfcomm).noquote()
                             << kScannerTag + QStringLiteral("Exception inside background scan:")
                             << error << agent.errorString();
                     });
    // The wait that follows is limited to 3 x 5120 = 15360 ms; after that the devices found so far
    // are used.
    agent.start(QBluetoothDeviceDiscoveryAgent::ClassicMethod);
    // An agent that fails to start is not active; one that fails later is bounded by the limit.
    if (agent.isActive())
        co_await qCoro(&agent, &QBluetoothDeviceDiscoveryAgent::finished,
                       std::chrono::milliseconds(kQtInquiryMilliseconds * 3));

    QList<BluetoothInquiryRecord> records;
    QBluetoothLocalDevice local;
    for (const QBluetoothDeviceInfo &device : agent.discoveredDevices()) {
        // Everything but Unpaired counts as paired, so authorized pairings are included.
        records.append({device.address().toUInt64(), device.name(),
                        local.pairingStatus(device.address()) != QBluetoothLocalDevice::Unpaired});
    }
    qCInfo(lcRfcomm).noquote() << kScannerTag +
                                      QStringLiteral("Scan complete. Total found devices:")
                               << records.size();
    co_return records;
}
