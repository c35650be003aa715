#pragma once

#include "platform/state/list_model.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// One tile of the map, keyed by its zoom and place, so a pan keeps the tiles still in view.
// Roles: tileX, tileY, url.
struct MapTileRow
{
    int zoom = 0;
    int tileX = 0;
    int tileY = 0;
    QString url;

    QString key() const { return QStringLiteral("%1/%2/%3").arg(zoom).arg(tileX).arg(tileY); }
    static QList<QByteArray> roleNames()
    {
        return {QByteArrayLiteral("tileX"), QByteArrayLiteral("tileY"), QByteArrayLiteral("url")};
    }
    QVariant roleValue(int role) const
    {
        return role == 0 ? QVariant(tileX) : role == 1 ? QVariant(tileY) : QVariant(url);
    }

    bool operator==(const MapTileRow &) const = default;
};

// The view state of TileMapView: the centre point, the zoom level and the viewport size, and from
// them the tiles to draw and where on screen. Tiles come from `urlTemplate` (the build's
// QUILLO_MAP_TILE_URL, replaced at run time by the environment variable of the same name).
class TileMapController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double latitude READ latitude NOTIFY viewChanged)
    Q_PROPERTY(double longitude READ longitude NOTIFY viewChanged)
    Q_PROPERTY(int zoom READ zoom WRITE setZoom NOTIFY viewChanged)
    Q_PROPERTY(double viewWidth READ viewWidth WRITE setViewWidth NOTIFY viewChanged)
    Q_PROPERTY(double viewHeight READ viewHeight WRITE setViewHeight NOTIFY viewChanged)
    Q_PROPERTY(QString urlTemplate READ urlTemplate WRITE setUrlTemplate NOTIFY tilesChanged)
    // World pixel at the viewport's top-left corner; a tile's screen x is tileX * 256 - originX.
    Q_PROPERTY(double originX READ originX NOTIFY viewChanged)
    Q_PROPERTY(double originY READ originY NOTIFY viewChanged)
    // The tiles covering the viewport. Changes only when the set of tiles does, not on every pan
    // (tilesChanged).
    Q_PROPERTY(KeyedListModel *tiles READ tiles CONSTANT) // MapTileRow

public:
    explicit TileMapController(QObject *parent = nullptr);

    // The build's template, or QUILLO_MAP_TILE_URL from the environment when set.
    static QString defaultUrlTemplate();

    Q_INVOKABLE void centerOn(double latitude, double longitude);
    // Moves the view by a drag of (dx, dy) screen pixels: the map follows the pointer.
    Q_INVOKABLE void panBy(double dx, double dy);
    // One level in or out, keeping the centre.
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    // The point under a screen position: {latitude, longitude}.
    Q_INVOKABLE QVariantMap coordinateAt(double x, double y) const;
    // The screen position of a point (may lie outside the viewport).
    Q_INVOKABLE QPointF screenPointOf(double latitude, double longitude) const;

    double latitude() const { return m_latitude; }
    double longitude() const { return m_longitude; }
    int zoom() const { return m_zoom; }
    void setZoom(int zoom);
    double viewWidth() const { return m_viewWidth; }
    void setViewWidth(double width);
    double viewHeight() const { return m_viewHeight; }
    void setViewHeight(double height);
    QString urlTemplate() const { return m_urlTemplate; }
    void setUrlTemplate(const QString &urlTemplate);
    double originX() const;
    double originY() const;
    ListModel<MapTileRow> *tiles() const { return m_tiles; }

signals:
    void viewChanged();
    void tilesChanged();

private:
    void update();
    QPointF centerPixel() const;

    double m_latitude = 0;
    double m_longitude = 0;
    int m_zoom = 5;
    double m_viewWidth = 0;
    double m_viewHeight = 0;
    QString m_urlTemplate;
    ListModel<MapTileRow> *m_tiles = nullptr;
};
