#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

// One way the platform may lay out its Bluetooth socket address: the family is a 16-bit field at
// offset 0, then the 64-bit device address, the 16-byte service class and the 32-bit port.
struct RfcommAddressLayout
{
    const char *name;
    int size;
    int addressOffset;
    int serviceClassOffset;
    int portOffset;
};

// Tried in this order; the last is the packed layout of the Windows headers.
inline constexpr std::array<RfcommAddressLayout, 3> kRfcommAddressLayouts{{
    {"64-bit Aligned (size 40)", 40, 8, 16, 32},
    {"32-bit Aligned (size 32)", 32, 4, 12, 28},
    {"1-byte Packed (size 30)", 30, 2, 10, 26},
}};

inline constexpr quint16 kBluetoothAddressFamily = 32;
inline constexpr quint32 kRfcommDirectPort = 1;

// What a connect asks the peer for: its Serial Port service, or RFCOMM channel 1 directly.
enum class RfcommTarget { serialPortService, directPort };

// "AA:BB:CC:DD:EE:FF", "AA-BB-..." or twelve bare hexadecimal digits as a 48-bit value with the
// first pair as the most significant byte; none when the text is not hexadecimal.
std::optional<quint64> parseBluetoothAddress(const QString &text);

// The little-endian address buffer of layout for the device at address.
QByteArray encodeRfcommAddress(const RfcommAddressLayout &layout, quint64 address,
                               RfcommTarget target);

// What an encoded buffer asks for, for backends that connect by other means.
struct DecodedRfcommAddress
{
    quint64 address = 0;
    RfcommTarget target = RfcommTarget::serialPortService;
    quint32 port = 0;
};
std::optional<DecodedRfcommAddress> decodeRfcommAddress(const QByteArray &buffer);

// Each byte as two upper-case hexadecimal digits followed by a space.
QString hexDump(const QByteArray &bytes);
