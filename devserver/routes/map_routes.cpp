/*
 * Draws map tiles in memory and answers reverse lookups from a fixed table of places. A tile
 * request is parsed and range-checked, then mapRouteTile paints an RGB buffer and
 * mapRouteEncodePng wraps it in PNG chunks, each closed by a checksum from mapRouteCrc32. A lookup
 * walks the table and takes the first place within 50 km. Nothing is read from the store or kept
 * between requests apart from constant tables, so a tile looks the same each time.
 */
#include "demo_store.h"
#include "dev_server.h"
#include "routes/routes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QtEndian>
#include <array>
#include <cmath>
#include <numbers>

// Map tiles and reverse geocoding, so the client's map works without the internet.
//
// Tiles are plain PNGs drawn here without Qt Gui (the service is a console program): a light
// grid with the tile's "z/x/y" written in a small block font. The reverse lookup answers in the
// Nominatim reverse format for points near a few cities of the demo's state and city lists, and
// with {"error": ...} (no address) anywhere else.

namespace {

// ---- PNG writing

quint32 mapRouteCrc32(const QByteArray &data)
{
    // Built on the first call and reused; C++ makes this initialisation happen once even with
    // several threads. Each entry holds the result of eight bit steps for one byte value, which
    // saves those steps per data byte.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> entries{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    // Starting with all bits set and inverting at the end belong to the CRC that PNG prescribes;
    // without either, decoders reject the chunk.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Writes length, type, data and checksum in this order. `type` must have four characters. An empty
// chunk such as IEND still takes 4 + 4 + 0 + 4 = 12 bytes.
void mapRouteAppendChunk(QByteArray &png, const char *type, const QByteArray &data)
{
    char length[4];
    // The length counts the data alone, while the checksum below covers type and data. Both are
    // stored big-endian, whatever the machine uses.
    qToBigEndian<quint32>(quint32(data.size()), length);
    png.append(length, 4);
    const QByteArray typed = QByteArray(type, 4) + data;
    png.append(typed);
    char crc[4];
    qToBigEndian<quint32>(mapRouteCrc32(typed), crc);
    png.append(crc, 4);
}

// An 8-bit RGB PNG of rows of width * 3 bytes.
QByteArray mapRouteEncodePng(int width, int height, const QByteArray &rgb)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The last three of the 13 bytes stay 0: standard compression, standard filtering, no
    // interlacing.
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(width), header.data());
    qToBigEndian<quint32>(quint32(height), header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 2; // truecolour
    mapRouteAppendChunk(png, "IHDR", header);
    QByteArray filtered;
    // Each row gets one filter byte in front: a tile 256 wide has 769 bytes per row and 196864 in
    // all.
    filtered.reserve(height * (width * 3 + 1));
    for (int y = 0; y < height; ++y) {
        filtered.append('\0'); // filter: none
        // `rgb` must hold at least width * height * 3 bytes; the length is not checked here.
        filtered.append(rgb.constData() + y * width * 3, width * 3);
    }
    // qCompress writes a 4-byte length, then the zlib stream PNG wants.
    mapRouteAppendChunk(png, "IDAT", qCompress(filtered, 6).mid(4));
    mapRouteAppendChunk(png, "IEND", {});
    return png;
}

// ---- Drawing

// 3x5 glyphs of the digits and "/", one row per 3 bits (top row first).
int mapRouteGlyphRow(QChar c, int row)
{
    // The bits read from left to right: 7 is a full row, 5 the two outer dots, 2 the middle one.
    // The digit 1 is 2, 6, 2, 2, 7, a stem with a flag and a foot. `row` must lie between 0 and 4.
    static const int digits[10][5] = {
        {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
        {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
    };
    static const int slash[5] = {1, 1, 2, 4, 4};
    if (c == u'/')
        return slash[row];
    if (c.isDigit())
        return digits[c.digitValue()][row];
    // Any other character has no dots and leaves a blank cell.
    return 0;
}

QByteArray mapRouteTile(int zoom, int x, int y)
{
    constexpr int size = 256;
    QByteArray rgb(size * size * 3, '\0');
    // Drops points outside the tile, which long labels need: "22/4194303/4194303" has 18
    // characters and is 284 pixels wide, so it starts at -14.
    auto put = [&rgb](int px, int py, quint8 r, quint8 g, quint8 b) {
        if (px < 0 || py < 0 || px >= size || py >= size)
            return;
        char *pixel = rgb.data() + (py * size + px) * 3;
        pixel[0] = char(r);
        pixel[1] = char(g);
        pixel[2] = char(b);
    };
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            // Just the top and left sides are drawn; the neighbours to the right and below draw
            // theirs, so the border between tiles is one pixel wide. It is tested before the grid
            // because 0 is a multiple of 64 too.
            const bool edge = px == 0 || py == 0;
            const bool grid = px % 64 == 0 || py % 64 == 0;
            if (edge)
                put(px, py, 150, 160, 175);
            else if (grid)
                put(px, py, 215, 220, 228);
            else
                put(px, py, 242, 239, 233);
        }
    }
    const QString label = QStringLiteral("%1/%2/%3").arg(zoom).arg(x).arg(y);
    constexpr int scale = 4;
    // A character takes three dots and a gap, 16 pixels at this scale, and the gap after the last
    // one is taken off: "3/5/2" is 5 * 16 - 4 = 76 wide and starts at 90.
    const int textWidth = int(label.size()) * 4 * scale - scale;
    const int left = (size - textWidth) / 2;
    const int top = (size - 5 * scale) / 2;
    for (int index = 0; index < label.size(); ++index) {
        for (int row = 0; row < 5; ++row) {
            const int bits = mapRouteGlyphRow(label.at(index), row);
            for (int column = 0; column < 3; ++column) {
                // 4 >> column tests the leftmost dot first: row value 6 sets columns 0 and 1.
                if (!(bits & (4 >> column)))
                    continue;
                // Each dot becomes a block of 4 by 4 pixels.
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        put(left + (index * 4 + column) * scale + dx, top + row * scale + dy, 90,
                            100, 120);
            }
        }
    }
    return mapRouteEncodePng(size, size, rgb);
}

// ---- Reverse geocoding

struct MapRoutePlace
{
    // Latitude and longitude are in degrees, as mapRouteDistanceKm expects them.
    double latitude;
    double longitude;
    const char *road;
    const char *suburb;
    const char *city;
    const char *state;
    const char *postcode;
};

// The first entry in range wins, not the nearest. The places are more than 100 km apart, so their
// 50 km circles don't meet; with a closer entry the order of the rows would start to matter.
const MapRoutePlace mapRoutePlaces[] = {
    {12.9716, 77.5946, "MG Road", "Shivaji Nagar", "Bengaluru", "Karnataka", "560 001"},
    {18.5204, 73.8567, "Laxmi Road", "Sadashiv Peth", "Pune", "Maharashtra", "411030"},
    {28.6139, 77.2090, "Janpath", "Connaught Place", "New Delhi", "NCT of Delhi", "110001"},
    {19.0760, 72.8777, "Marine Drive", "Churchgate", "Mumbai", "Maharashtra", "400020"},
};

// The haversine formula on a sphere of radius 6371 km, taking degrees. One degree of latitude
// comes to about 111.2 km.
double mapRouteDistanceKm(double lat1, double lon1, double lat2, double lon2)
{
    const double toRad = std::numbers::pi / 180.0;
    const double dLat = (lat2 - lat1) * toRad;
    const double dLon = (lon2 - lon1) * toRad;
    const double a =
        std::sin(dLat / 2) * std::sin(dLat / 2) +
        std::cos(lat1 * toRad) * std::cos(lat2 * toRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 6371.0 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

// Sends the body as it is, without Envelope, because the lookup has to keep the Nominatim format.
DevResponse mapRouteJson(int status, const QJsonObject &body)
{
    return DevResponse{.status = status, .body = body};
}

} // namespace

void registerMapRoutes(DevServer &server, DemoStore &store)
{
    // The parameter keeps the signature in line with the other register functions.
    Q_UNUSED(store)

    server.addRoute(HttpMethod::Get, QStringLiteral("/map/tiles/<z>/<x>/<y>"),
                    [](const DevRequest &request) {
                        bool okZ = false;
                        bool okX = false;
                        bool okY = false;
                        QString yText = request.arg(QStringLiteral("y"));
                        // The ending is optional: "5.png" and "5" name the same tile.
                        if (yText.endsWith(QLatin1String(".png")))
                            yText.chop(4);
                        const int zoom = request.arg(QStringLiteral("z")).toInt(&okZ);
                        const int x = request.arg(QStringLiteral("x")).toInt(&okX);
                        const int y = yText.toInt(&okY);
                        // toInt gives 0 for unreadable text, so the flags are what tells it from a
                        // real 0. The zoom is tested before the shifts, which therefore see only 0
                        // to 22. At zoom 2 there are 4 tiles each way, so x and y run from 0 to 3.
                        if (!okZ || !okX || !okY || zoom < 0 || zoom > 22 || x < 0 || y < 0 ||
                            x >= (1 << zoom) || y >= (1 << zoom))
                            return mapRouteJson(
                                404, {{QStringLiteral("error"), QStringLiteral("No such tile")}});
                        return DevResponse{.status = 200,
                                           .contentType = QByteArrayLiteral("image/png"),
                                           .rawBody = mapRouteTile(zoom, x, y)};
                    });

    server.addRoute(HttpMethod::Get, QStringLiteral("/map/reverse"), [](const DevRequest &request) {
        bool okLat = false;
        bool okLon = false;
        const double latitude = request.queryValue(QStringLiteral("lat")).toDouble(&okLat);
        const double longitude = request.queryValue(QStringLiteral("lon")).toDouble(&okLon);
        // Tests the flags and not the values, as 0 is a valid coordinate.
        if (!okLat || !okLon)
            return mapRouteJson(
                400, {{QStringLiteral("error"), QStringLiteral("lat and lon are required")}});
        for (const MapRoutePlace &place : mapRoutePlaces) {
            if (mapRouteDistanceKm(latitude, longitude, place.latitude, place.longitude) > 50)
                continue;
            const QJsonObject address{
                {QStringLiteral("road"), QString::fromUtf8(place.road)},
                {QStringLiteral("suburb"), QString::fromUtf8(place.suburb)},
                {QStringLiteral("city"), QString::fromUtf8(place.city)},
                {QStringLiteral("state"), QString::fromUtf8(place.state)},
                {QStringLiteral("postcode"), QString::fromUtf8(place.postcode)},
                {QStringLiteral("country"), QStringLiteral("India")},
                {QStringLiteral("country_code"), QStringLiteral("in")},
            };
            // Returns the caller's own point, not that of the place, as text with seven decimals:
            // 12.9716 becomes "12.9716000".
            return mapRouteJson(
                200, {{QStringLiteral("lat"), QString::number(latitude, 'f', 7)},
                      {QStringLiteral("lon"), QString::number(longitude, 'f', 7)},
                      {QStringLiteral("display_name"),
                       QStringLiteral("%1, %2, %3")
                           .arg(QString::fromUtf8(place.road), QString::fromUtf8(place.city),
                                QString::fromUtf8(place.state))},
                      {QStringLiteral("address"), address}});
        }
        // Finding nothing is a normal answer with status 200; the client recognises it by the
        // "error" key.
        return mapRouteJson(200, {{QStringLiteral("error"), QStringLiteral("Unable to geocode")}});
    });
}
