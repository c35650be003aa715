#pragma once

#include "platform/bluetooth/bluetooth_inquiry.h"

#include <QList>
#include <chrono>

// An inquiry for tests: the radio state and the devices around are set by the test; an inquiry
// can be made to fail.
class ScriptedBluetoothInquiry : public BluetoothInquiry
{
public:
    void setRadioOn(bool on) { m_radioOn = on; }
    void setDevices(QList<BluetoothInquiryRecord> devices) { m_devices = std::move(devices); }
    void setFails(bool fails) { m_fails = fails; }
    // How long an inquiry takes (20 ms unless set), so callers see its states.
    void setDelay(std::chrono::milliseconds delay) { m_delay = delay; }
    int inquiries() const { return m_inquiries; }

    QCoro::Task<bool> isBluetoothEnabled() override;
    QCoro::Task<QList<BluetoothInquiryRecord>> inquire() override;

private:
    bool m_radioOn = true;
    bool m_fails = false;
    std::chrono::milliseconds m_delay{20};
    int m_inquiries = 0;
    QList<BluetoothInquiryRecord> m_devices;
};
