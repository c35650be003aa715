/*
 * Turns picture addresses into URLs that are either http(s) with a host or empty, and works out
 * decode sizes.
 */
#include "core/widgets/network_image_source.h"

#include "core/utils/local_file_utils.h"
#include "core/utils/media_url_utils.h"

#include <cmath>

namespace NetworkImageSource {
bool isRemoteImageUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

QUrl imageUrl(const QString &url, bool resolve)
{
    QString address = url.trimmed();
    if (resolve) {
        // An empty result keeps the trimmed text, so a full address still gets its chance at the
        // check below.
        const QString resolved = MediaUrlUtils::resolveMediaUrl(address);
        if (!resolved.isEmpty())
            address = resolved;
    }
    const QUrl candidate(address);
    return isRemoteImageUrl(candidate) ? candidate : QUrl();
}

QUrl providerUrl(const QString &url)
{
    return imageUrl(url, true);
}

int decodeExtent(int cacheExtent, double displayExtent, double devicePixelRatio)
{
    if (cacheExtent > 0)
        return cacheExtent;
    // A display size of 40.5 at ratio 1.5 gives 60.75, which decodes at 61 pixels.
    if (std::isfinite(displayExtent) && displayExtent > 0 && devicePixelRatio > 0)
        return static_cast<int>(std::lround(displayExtent * devicePixelRatio));
    return 0;
}

QUrl shopLogoSource(const QString &logoUrl, const QString &localLogoPath)
{
    // The picked file skips the http(s) check, which would turn its address into an empty one.
    if (LocalFileUtils::isLocalFileExists(localLogoPath))
        return LocalFileUtils::getLocalFileImage(localLogoPath);
    if (logoUrl.trimmed().isEmpty())
        return {};
    return imageUrl(logoUrl, true);
}
} // namespace NetworkImageSource
