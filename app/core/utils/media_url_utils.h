#pragma once

#include <QString>

namespace MediaUrlUtils {
// The address of a file in the service's media store. http(s) addresses pass unchanged; any
// other path is placed under "uploads/" at the media origin (AppConfig::mediaOrigin), so
// "a.png", "uploads/a.png", "/uploads/a.png" and "//a.png" all give <origin>/uploads/a.png.
// An empty path gives an empty text (no address).
QString resolveMediaUrl(const QString &path);
} // namespace MediaUrlUtils
