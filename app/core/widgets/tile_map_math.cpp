/*
 * Converts between coordinates and world pixels and fills in tile addresses. project() and
 * unproject() are inverses within the latitude limit, apart from the wrapping of longitudes.
 */
#include "core/widgets/tile_map_math.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace TileMapMath {

double worldSize(int zoom)
{
    return tileSize * std::ldexp(1.0, zoom);
}

QPointF project(double latitude, double longitude, int zoom)
{
    const double size = worldSize(zoom);
    const double lat = std::clamp(latitude, -maxLatitude, maxLatitude) * std::numbers::pi / 180.0;
    // Not wrapped: a longitude beyond 180 gives an x outside the world.
    const double x = (longitude + 180.0) / 360.0 * size;
    const double y = (1.0 - std::asinh(std::tan(lat)) / std::numbers::pi) / 2.0 * size;
    return {x, y};
}

QPointF unproject(QPointF worldPixel, int zoom)
{
    const double size = worldSize(zoom);
    double longitude = worldPixel.x() / size * 360.0 - 180.0;
    // fmod keeps the sign of its first operand, so a negative remainder is moved up by a full
    // turn. Exactly 180 comes out as -180.
    longitude = std::fmod(longitude + 180.0, 360.0);
    if (longitude < 0)
        longitude += 360.0;
    longitude -= 180.0;
    const double y = std::clamp(worldPixel.y(), 0.0, size);
    const double n = std::numbers::pi * (1.0 - 2.0 * y / size);
    const double latitude = std::atan(std::sinh(n)) * 180.0 / std::numbers::pi;
    return {longitude, latitude};
}

QString tileUrl(const QString &urlTemplate, int zoom, int tileX, int tileY)
{
    const int count = 1 << zoom;
    if (urlTemplate.isEmpty() || tileY < 0 || tileY >= count)
        return {};
    // The second remainder handles negative columns: with 32 columns, -1 becomes 31.
    const int wrappedX = ((tileX % count) + count) % count;
    QString url = urlTemplate;
    url.replace(QLatin1String("{z}"), QString::number(zoom));
    url.replace(QLatin1String("{x}"), QString::number(wrappedX));
    url.replace(QLatin1String("{y}"), QString::number(tileY));
    return url;
}

} // namespace TileMapMath
