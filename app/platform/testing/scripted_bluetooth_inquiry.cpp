#include "scripted_bluetooth_inquiry.h"

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <stdexcept>

QCoro::Task<bool> ScriptedBluetoothInquiry::isBluetoothEnabled()
{
    co_return m_radioOn;
}

QCoro::Task<QList<BluetoothInquiryRecord>> ScriptedBluetoothInquiry::inquire()
{
    ++m_inquiries;
    QTimer pause;
    pause.start(m_delay);
    co_await pause;
    if (m_fails)
        throw std::runtime_error("inquiry failed");
    // A copy: QCoro with g++ 12 moves from a member named in co_return, which would empty the
    // devices around for every later inquiry.
    QList<BluetoothInquiryRecord> devices = m_devices;
    co_return devices;
}
