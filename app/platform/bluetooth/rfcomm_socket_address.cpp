/*
 * Turns device addresses from text into numbers and packs them into the byte buffers that a socket
 * connect takes, in whichever layout the caller passes. Decoding goes the other way and recognises
 * the layout by the buffer's length alone, so each layout must keep a size of its own. Both
 * directions use the same offsets and little-endian helpers.
 */
#include "rfcomm_socket_address.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace {

// The Serial Port service class 00001101-0000-1000-8000-00805F9B34FB in GUID memory order.
constexpr std::array<unsigned char, 16> kSerialPortServiceClass{
    0x01, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x80, 0x00, 0x00, 0x80, 0x5F, 0x9B, 0x34, 0xFB};

// The offset may be unaligned, as 2 and 10 are in the packed layout, because Qt copies the bytes.
// The caller keeps offset + sizeof(T) within the buffer.
template <typename T> void putLittleEndian(QByteArray &buffer, int offset, T value)
{
    qToLittleEndian(value, buffer.data() + offset);
}

template <typename T> T takeLittleEndian(const QByteArray &buffer, int offset)
{
    return qFromLittleEndian<T>(buffer.constData() + offset);
}

} // namespace

std::optional<quint64> parseBluetoothAddress(const QString &text)
{
    QString digits = text;
    digits.remove(QLatin1Char(':')).remove(QLatin1Char('-'));
    digits = digits.trimmed();
    bool ok = false;
    // "00:11:22:33:44:55" arrives here as "001122334455" and gives 0x001122334455.
    const quint64 value = digits.toULongLong(&ok, 16);
    if (!ok || digits.isEmpty())
        return std::nullopt;
    return value;
}

QByteArray encodeRfcommAddress(const RfcommAddressLayout &layout, quint64 address,
                               RfcommTarget target)
{
    QByteArray buffer(layout.size, '\0');
    putLittleEndian<quint16>(buffer, 0, kBluetoothAddressFamily);
    putLittleEndian<quint64>(buffer, layout.addressOffset, address);
    // The target fills one of the two fields; the other keeps the zeros of the fresh buffer.
    if (target == RfcommTarget::serialPortService) {
        std::copy(kSerialPortServiceClass.begin(), kSerialPortServiceClass.end(),
                  buffer.begin() + layout.serviceClassOffset);
    } else {
        putLittleEndian<quint32>(buffer, layout.portOffset, kRfcommDirectPort);
    }
    return buffer;
}

std::optional<DecodedRfcommAddress> decodeRfcommAddress(const QByteArray &buffer)
{
    const auto layout =
        std::find_if(kRfcommAddressLayouts.begin(), kRfcommAddressLayouts.end(),
                     [&](const RfcommAddressLayout &each) { return each.size == buffer.size(); });
    // The size is matched first, so the reads stay inside the buffer: in the 40-byte layout the
    // port ends at byte 35.
    if (layout == kRfcommAddressLayouts.end() ||
        takeLittleEndian<quint16>(buffer, 0) != kBluetoothAddressFamily)
        return std::nullopt;
    DecodedRfcommAddress decoded;
    decoded.address = takeLittleEndian<quint64>(buffer, layout->addressOffset);
    decoded.port = takeLittleEndian<quint32>(buffer, layout->portOffset);
    decoded.target =
        std::memcmp(buffer.constData() + layout->serviceClassOffset, kSerialPortServiceClass.data(),
                    kSerialPortServiceClass.size()) == 0
            ? RfcommTarget::serialPortService
            : RfcommTarget::directPort;
    return decoded;
}

QString hexDump(const QByteArray &bytes)
{
    QString text;
    // Three characters a byte: a 30-byte address reserves 90.
    text.reserve(bytes.size() * 3);
    for (const char byte : bytes)
        text += QStringLiteral("%1 ")
                    .arg(static_cast<unsigned char>(byte), 2, 16, QLatin1Char('0'))
                    .toUpper();
    return text;
}
