#pragma once

#include <QString>
#include <QUrl>

namespace LocalFileUtils {
// Whether a regular file exists at the path, checked at once; false for an empty path, a
// folder or anything unreadable.
bool isLocalFileExists(const QString &path);
// A file: address of the path, for a QML Image source.
QUrl getLocalFileImage(const QString &path);
} // namespace LocalFileUtils
