/*
 * Answers an inquiry without any radio, listing one paired device named after the capture file
 * without its directory.
 */
#include "capture_bluetooth_inquiry.h"

#include <QFileInfo>

CaptureBluetoothInquiry::CaptureBluetoothInquiry(QString filePath)
    : m_filePath(std::move(filePath))
{
}

QCoro::Task<QList<BluetoothInquiryRecord>> CaptureBluetoothInquiry::inquire()
{
    co_return QList<BluetoothInquiryRecord>{
        {kAddress, QStringLiteral("Capture file %1").arg(QFileInfo(m_filePath).fileName()), true}};
}
