#include "core/widgets/network_image_cache.h"

#include "platform/app_paths.h"

#include <QDateTime>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>

namespace {
// Stored media never goes stale: each stored copy counts as fresh, so that a load answers from it
// without asking the service, whatever the service's cache headers said.
class LastingDiskCache : public QNetworkDiskCache
{
public:
    using QNetworkDiskCache::QNetworkDiskCache;

    QNetworkCacheMetaData metaData(const QUrl &url) override
    {
        QNetworkCacheMetaData stored = QNetworkDiskCache::metaData(url);
        if (stored.isValid())
            stored.setExpirationDate(QDateTime::currentDateTimeUtc().addYears(1));
        return stored;
    }
};

class CachedImageAccessManager : public QNetworkAccessManager
{
public:
    explicit CachedImageAccessManager(QObject *parent)
        : QNetworkAccessManager(parent)
    {
        auto *cache = new LastingDiskCache(this);
        cache->setCacheDirectory(NetworkImageCache::directory());
        cache->setMaximumCacheSize(NetworkImageCache::maximumBytes);
        setCache(cache);
    }

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override
    {
        // The HTTP reply itself answers from a stored copy. (The cache-only reply that
        // AlwaysCache gives starts on a later turn of the event loop, and a picture load
        // cancelled before that turn makes it log a second start.)
        QNetworkRequest cached = request;
        if (operation == GetOperation)
            cached.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                                QNetworkRequest::PreferCache);
        return QNetworkAccessManager::createRequest(operation, cached, outgoingData);
    }
};

// Called on the engine's loader threads: each gets its own manager over the same folder.
class CachedImageAccessFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *create(QObject *parent) override
    {
        return new CachedImageAccessManager(parent);
    }
};
} // namespace

QString NetworkImageCache::directory()
{
    return QDir(AppPaths::dataDirectory()).filePath(QStringLiteral("image_cache"));
}

void NetworkImageCache::installOn(QQmlEngine *engine)
{
    static CachedImageAccessFactory factory;
    if (engine && !engine->networkAccessManagerFactory())
        engine->setNetworkAccessManagerFactory(&factory);
}
