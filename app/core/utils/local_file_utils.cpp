/*
 * Probes the disk with QFileInfo, while the URL conversion works on the text alone.
 */
#include "core/utils/local_file_utils.h"

#include <QFileInfo>

namespace LocalFileUtils {
bool isLocalFileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QUrl getLocalFileImage(const QString &path)
{
    return QUrl::fromLocalFile(path);
}
} // namespace LocalFileUtils
