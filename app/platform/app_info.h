#pragma once

#include <QString>

// The program's identity as the host set it on the application object.
struct AppVersion
{
    QString version; // before "+"
    QString build;   // after "+", empty when there is none

    // Splits a product version such as "1.0.10+4" at the first "+".
    static AppVersion parse(const QString &productVersion);
    bool operator==(const AppVersion &) const = default;
};

namespace AppInfo {
// The version and build of the running program.
AppVersion version();
} // namespace AppInfo
