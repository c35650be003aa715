/*
 * Exposes the picture address rules to QML by forwarding each call, and hooks the disk cache into
 * the engine as the singleton is made.
 */
#include "core/widgets/network_images_qml.h"

#include "core/utils/local_file_utils.h"
#include "core/widgets/network_image_cache.h"
#include "core/widgets/network_image_source.h"

#include <QQmlEngine>

NetworkImagesQml *NetworkImagesQml::create(QQmlEngine *qmlEngine, QJSEngine *jsEngine)
{
    Q_UNUSED(jsEngine)
    NetworkImageCache::installOn(qmlEngine);
    // The engine takes ownership of the returned singleton, so nothing here deletes it.
    return new NetworkImagesQml;
}

QUrl NetworkImagesQml::source(const QString &url, bool resolve) const
{
    return NetworkImageSource::imageUrl(url, resolve);
}

QUrl NetworkImagesQml::provider(const QString &url) const
{
    return NetworkImageSource::providerUrl(url);
}

int NetworkImagesQml::decodeExtent(int cacheExtent, double displayExtent,
                                   double devicePixelRatio) const
{
    return NetworkImageSource::decodeExtent(cacheExtent, displayExtent, devicePixelRatio);
}

QUrl NetworkImagesQml::shopLogoSource(const QString &logoUrl, const QString &localLogoPath) const
{
    return NetworkImageSource::shopLogoSource(logoUrl, localLogoPath);
}

QUrl NetworkImagesQml::pictureSource(const QString &picture) const
{
    // source() yields only http(s) addresses, so a file on this machine has to be caught first.
    if (LocalFileUtils::isLocalFileExists(picture))
        return LocalFileUtils::getLocalFileImage(picture);
    return source(picture, true);
}
