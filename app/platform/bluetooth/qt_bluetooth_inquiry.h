#pragma once

#include "bluetooth_inquiry.h"

// The radio check and the inquiry on Qt Bluetooth (BlueZ on Linux). Qt's discovery is
// asynchronous, so both run on the calling thread's event loop.
class QtBluetoothInquiry : public BluetoothInquiry
{
public:
    QCoro::Task<bool> isBluetoothEnabled() override;
    QCoro::Task<QList<BluetoothInquiryRecord>> inquire() override;
};
