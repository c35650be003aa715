/*
 * Builds media addresses by stripping leading slashes, then joining the origin, the uploads folder
 * unless already given, and the path.
 */
#include "core/utils/media_url_utils.h"

#include "core/config/app_config.h"

namespace MediaUrlUtils {
QString resolveMediaUrl(const QString &path)
{
    if (path.isEmpty())
        return {};
    if (path.startsWith(u"http://") || path.startsWith(u"https://"))
        return path;
    QStringView relative(path);
    // Stops at the slash that opens "/uploads": "//uploads/a.png" becomes "/uploads/a.png" here.
    while (relative.startsWith(u'/') && !relative.startsWith(u"/uploads"))
        relative = relative.mid(1);
    if (relative.startsWith(u'/'))
        relative = relative.mid(1);
    QString url = AppConfig::mediaOrigin() + u'/';
    if (!relative.startsWith(u"uploads/"))
        url += u"uploads/";
    return url.append(relative);
}
} // namespace MediaUrlUtils
