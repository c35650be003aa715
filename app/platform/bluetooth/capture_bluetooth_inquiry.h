#pragma once

#include "bluetooth_inquiry.h"

// The inquiry that goes with the capture device: the radio is on and one paired device, the
// capture file, is around.
class CaptureBluetoothInquiry : public BluetoothInquiry
{
public:
    // The address the capture device is listed under.
    static constexpr quint64 kAddress = 0x00C0FFEE0001ULL;

    explicit CaptureBluetoothInquiry(QString filePath);

    QCoro::Task<bool> isBluetoothEnabled() override { co_return true; }
    QCoro::Task<QList<BluetoothInquiryRecord>> inquire() override;

private:
    QString m_filePath;
};
