#pragma once

#include "platform/bluetooth/bluetooth_inquiry.h"

// The radio check and the inquiry through the Windows Bluetooth API, each in a one-shot worker.
class WindowsBluetoothInquiry : public BluetoothInquiry
{
public:
    QCoro::Task<bool> isBluetoothEnabled() override;
    QCoro::Task<QList<BluetoothInquiryRecord>> inquire() override;
};
