#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Picture addresses for views (see NetworkImageSource). Using it makes the engine load network
// pictures through the disk cache. `NetworkImages.provider(url)` is the address for an Image
// that shares AppNetworkImage's cache; the caller sets sourceSize to its largest decode size.
class NetworkImagesQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(NetworkImages)
    QML_SINGLETON

public:
    // The engine's instance; it makes the engine load network pictures through the disk cache.
    static NetworkImagesQml *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    Q_INVOKABLE QUrl source(const QString &url, bool resolve) const;
    Q_INVOKABLE QUrl provider(const QString &url) const;
    Q_INVOKABLE int decodeExtent(int cacheExtent, double displayExtent,
                                 double devicePixelRatio) const;
    Q_INVOKABLE QUrl shopLogoSource(const QString &logoUrl, const QString &localLogoPath) const;
    // A picture that is a file on this machine, else a stored media path or address.
    Q_INVOKABLE QUrl pictureSource(const QString &picture) const;

private:
    // Private, so the engine makes its instance through create() (Qt 6.4 prefers a default
    // constructor when there is one).
    NetworkImagesQml() = default;
};
