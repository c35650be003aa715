#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

// One device that a Bluetooth inquiry reported.
struct BluetoothInquiryRecord
{
    quint64 address = 0; // the low 48 bits, the first pair of the text form most significant
    QString name;        // as the device reports it; may be empty
    bool paired = false; // the system remembers the device

    bool operator==(const BluetoothInquiryRecord &) const = default;
};

// The radio check and the device inquiry of one platform. Both run off the UI thread or
// asynchronously and never block it.
class BluetoothInquiry
{
public:
    virtual ~BluetoothInquiry() = default;

    // Whether the machine has a usable Bluetooth radio; false on any error.
    virtual QCoro::Task<bool> isBluetoothEnabled() = 0;
    // Every device one inquiry reports, in the platform's order, without filtering; the devices
    // found before an error.
    virtual QCoro::Task<QList<BluetoothInquiryRecord>> inquire() = 0;
};
