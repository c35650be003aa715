/*
 * Picks the pair of Bluetooth backends that the printer code works with. A capture file replaces
 * both the sockets and the inquiry, so the two always come from the same source.
 */
#include "bluetooth_platform.h"

#include "bluetooth_log.h"
#include "capture_bluetooth_inquiry.h"
#include "capture_bluetooth_socket_api.h"

#ifdef Q_OS_WIN
#include "windows/windows_bluetooth_inquiry.h"
#include "windows/winsock_bluetooth_socket_api.h"
#else
#include "qt_bluetooth_inquiry.h"
#include "qt_bluetooth_socket_api.h"
#endif

BluetoothPlatform chooseBluetoothPlatform(const QString &captureSetting)
{
    // An empty variable counts as unset, so it cannot switch off a capture file named in the
    // setting.
    QString captureFile = qEnvironmentVariable(kPrinterCaptureEnvironmentVariable);
    if (captureFile.isEmpty())
        captureFile = captureSetting;
    if (!captureFile.isEmpty()) {
        qCInfo(lcRfcomm).noquote() << "Printer output is captured to" << captureFile;
        // Both get the same path, so the device listed is named after the file being written.
        return {std::make_shared<CaptureBluetoothSocketApi>(captureFile),
                std::make_shared<CaptureBluetoothInquiry>(captureFile)};
    }
#ifdef Q_OS_WIN
    return {std::make_shared<WinsockBluetoothSocketApi>(),
            std::make_shared<WindowsBluetoothInquiry>()};
#else
    return {std::make_shared<QtBluetoothSocketApi>(), std::make_shared<QtBluetoothInquiry>()};
#endif
}
