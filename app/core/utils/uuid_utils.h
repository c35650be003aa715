#pragma once

#include <QString>
#include <array>

namespace UuidUtils {
// A random UUID version 4 in its lower-case 36-character text form, from the system's
// cryptographically secure source.
QString generateV4();
// The version 4 text form of 16 bytes: the version and variant bits are set, the rest kept.
QString formatV4(std::array<quint8, 16> bytes);
} // namespace UuidUtils
