/*
 * Splits the version text set on the Qt application object into version and build.
 */
#include "platform/app_info.h"

#include <QCoreApplication>

AppVersion AppVersion::parse(const QString &productVersion)
{
    const qsizetype plus = productVersion.indexOf(u'+');
    // Without "+" the whole text is the version. In "1.0.10+4" the sign is at 6, leaving "1.0.10"
    // and "4".
    if (plus < 0)
        return {.version = productVersion, .build = {}};
    return {.version = productVersion.left(plus), .build = productVersion.mid(plus + 1)};
}

namespace AppInfo {
AppVersion version()
{
    return AppVersion::parse(QCoreApplication::applicationVersion());
}

} // namespace AppInfo
