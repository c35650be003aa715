#pragma once

#include <QPointF>
#include <QString>

// Web Mercator arithmetic of a slippy map made of 256-pixel square tiles: a point's position in
// "world pixels" at a zoom level (the whole world is 256 * 2^zoom pixels wide and high), and the
// address of one tile from a template such as "https://tile.example/{z}/{x}/{y}.png".
namespace TileMapMath {

constexpr int tileSize = 256;
constexpr int minZoom = 2;
constexpr int maxZoom = 19;
// Web Mercator cannot show the poles: latitudes are clamped to this.
constexpr double maxLatitude = 85.0511287798066;

// Width (and height) of the world in pixels at a zoom level.
double worldSize(int zoom);
// World pixel of a point; the latitude is clamped to +-maxLatitude.
QPointF project(double latitude, double longitude, int zoom);
// Point of a world pixel: x. = longitude (wrapped into -180..180), y. = latitude.
QPointF unproject(QPointF worldPixel, int zoom);
// The tile's address: {z}, {x} and {y} replaced; x wraps round the world. Empty when y lies
// outside the world (above the north or below the south edge) or the template is empty.
QString tileUrl(const QString &urlTemplate, int zoom, int tileX, int tileY);

} // namespace TileMapMath
