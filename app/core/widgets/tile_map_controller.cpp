/*
 * Turns a centre, a zoom level and a viewport size into the list of tiles to draw. The setters and
 * the move methods change one of these and then call update(), which announces the view and
 * rebuilds the tiles. Positions are worked out in world pixels through TileMapMath, with the
 * origin derived from the centre on each call instead of being stored.
 */
#include "core/widgets/tile_map_controller.h"

#include "core/widgets/tile_map_math.h"

#include <algorithm>
#include <cmath>

TileMapController::TileMapController(QObject *parent)
    : QObject(parent)
    , m_urlTemplate(defaultUrlTemplate())
    , m_tiles(new ListModel<MapTileRow>(this))
{
}

QString TileMapController::defaultUrlTemplate()
{
    // A blank variable counts as unset.
    const QString overridden = qEnvironmentVariable("QUILLO_MAP_TILE_URL").trimmed();
    return overridden.isEmpty() ? QStringLiteral(QUILLO_MAP_TILE_URL) : overridden;
}

void TileMapController::centerOn(double latitude, double longitude)
{
    // The trip to pixels and back normalises the point: the latitude is held within the map's
    // limit and a longitude of 190 becomes -170.
    const QPointF pixel = TileMapMath::project(latitude, longitude, m_zoom);
    const QPointF point = TileMapMath::unproject(pixel, m_zoom);
    m_latitude = point.y();
    m_longitude = point.x();
    update();
}

void TileMapController::panBy(double dx, double dy)
{
    // The centre moves against the drag: pulling the map 10 pixels right brings the centre 10
    // pixels left. Only y is clamped, as x wraps round the world in unproject().
    const QPointF pixel = centerPixel() - QPointF(dx, dy);
    const double size = TileMapMath::worldSize(m_zoom);
    const QPointF clamped(pixel.x(), std::clamp(pixel.y(), 0.0, size));
    const QPointF point = TileMapMath::unproject(clamped, m_zoom);
    m_latitude = point.y();
    m_longitude = point.x();
    update();
}

void TileMapController::zoomIn()
{
    setZoom(m_zoom + 1);
}

void TileMapController::zoomOut()
{
    setZoom(m_zoom - 1);
}

QVariantMap TileMapController::coordinateAt(double x, double y) const
{
    const QPointF point = TileMapMath::unproject(QPointF(originX() + x, originY() + y), m_zoom);
    return {{QStringLiteral("latitude"), point.y()}, {QStringLiteral("longitude"), point.x()}};
}

QPointF TileMapController::screenPointOf(double latitude, double longitude) const
{
    const QPointF pixel = TileMapMath::project(latitude, longitude, m_zoom);
    const double size = TileMapMath::worldSize(m_zoom);
    // The copy of the world nearest the centre, so a point across the date line shows.
    double x = pixel.x() - originX();
    const double centreX = m_viewWidth / 2;
    // At zoom 2 the world is 1024 pixels wide. In a view 400 wide, x = 1100 lies 900 from the
    // centre, more than 512, so it becomes 76.
    while (x - centreX > size / 2)
        x -= size;
    while (centreX - x > size / 2)
        x += size;
    return {x, pixel.y() - originY()};
}

void TileMapController::setZoom(int zoom)
{
    zoom = std::clamp(zoom, TileMapMath::minZoom, TileMapMath::maxZoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    update();
}

void TileMapController::setViewWidth(double width)
{
    if (width == m_viewWidth)
        return;
    m_viewWidth = width;
    update();
}

void TileMapController::setViewHeight(double height)
{
    if (height == m_viewHeight)
        return;
    m_viewHeight = height;
    update();
}

void TileMapController::setUrlTemplate(const QString &urlTemplate)
{
    if (urlTemplate == m_urlTemplate)
        return;
    m_urlTemplate = urlTemplate;
    update();
}

double TileMapController::originX() const
{
    return centerPixel().x() - m_viewWidth / 2;
}

double TileMapController::originY() const
{
    return centerPixel().y() - m_viewHeight / 2;
}

QPointF TileMapController::centerPixel() const
{
    return TileMapMath::project(m_latitude, m_longitude, m_zoom);
}

void TileMapController::update()
{
    emit viewChanged();
    const int size = TileMapMath::tileSize;
    // Columns may run below 0 or past the last one: the row keeps the unwrapped number for its
    // screen position, and tileUrl() wraps it for the address. Rows are cut at the world's edges.
    // At zoom 5, centred on 0, 0 in an 800 by 600 view, originX is 3696, so columns 14 to 17 and
    // rows 14 to 17 are listed.
    const int firstX = int(std::floor(originX() / size));
    const int firstY = std::max(0, int(std::floor(originY() / size)));
    const int lastX = int(std::floor((originX() + m_viewWidth) / size));
    const int lastY =
        std::min((1 << m_zoom) - 1, int(std::floor((originY() + m_viewHeight) / size)));
    QList<MapTileRow> tiles;
    for (int y = firstY; y <= lastY && m_viewWidth > 0; ++y) {
        for (int x = firstX; x <= lastX; ++x) {
            tiles.append({.zoom = m_zoom,
                          .tileX = x,
                          .tileY = y,
                          .url = TileMapMath::tileUrl(m_urlTemplate, m_zoom, x, y)});
        }
    }
    // The comparison includes the address, so a new template replaces tiles whose places are
    // unchanged.
    if (tiles != m_tiles->rows()) {
        m_tiles->setRows(std::move(tiles));
        emit tilesChanged();
    }
}
