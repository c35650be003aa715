#include "core/widgets/network_image_cache.h"

#include "platform/app_paths.h"

#include <QAbstractNetworkCache>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>

namespace {
class CachedImageAccessManager : public QNetworkAccessManager
{
public:
    explicit CachedImageAccessManager(QObject *parent)
        : QNetworkAccessManager(parent)
    {
        auto *cache = new QNetworkDiskCache(this);
        cache->setCacheDirectory(NetworkImageCache::directory());
        cache->setMaximumCacheSize(NetworkImageCache::maximumBytes);
        setCache(cache);
    }

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override
    {
        // A stored copy is used without asking the service whether it is still fresh.
        QNetworkRequest cached = request;
        if (operation == GetOperation && cache()->metaData(request.url()).isValid())
            cached.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                                QNetworkRequest::AlwaysCache);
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
