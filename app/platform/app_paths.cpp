/*
 * Finds the folder for local files and creates it when asked for its path.
 */
#include "platform/app_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace AppPaths {
QString dataDirectory()
{
    QString directory = qEnvironmentVariable("QUILLO_DATA_DIR");
    // An unset variable and an empty one both lead to the standard location.
    if (directory.isEmpty())
        directory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(directory);
    return directory;
}

QString preferencesFile()
{
    return QDir(dataDirectory()).filePath(QStringLiteral("preferences.json"));
}
} // namespace AppPaths
