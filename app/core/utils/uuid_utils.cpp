/*
 * Draws 16 random bytes and writes them as a version 4 UUID. The formatting is a separate step
 * without randomness, so fixed bytes give a fixed text.
 */
#include "core/utils/uuid_utils.h"

#include <QRandomGenerator>
#include <cstring>

namespace UuidUtils {
QString generateV4()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    std::array<quint8, 16> bytes;
    std::memcpy(bytes.data(), words, bytes.size());
    return formatV4(bytes);
}

QString formatV4(std::array<quint8, 16> bytes)
{
    // The high bits are overwritten and the low ones kept: 0xFF becomes 0x4F here and 0xBF in byte
    // 8.
    bytes[6] = (bytes[6] & 0x0F) | 0x40;
    bytes[8] = (bytes[8] & 0x3F) | 0x80;
    static constexpr char hexDigits[] = "0123456789abcdef";
    QString text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.append(u'-');
        text.append(QLatin1Char(hexDigits[bytes[i] >> 4]));
        text.append(QLatin1Char(hexDigits[bytes[i] & 0x0F]));
    }
    return text;
}
} // namespace UuidUtils
