/*
 * Starts a development server for each test and checks its map routes over HTTP: tiles come back
 * as PNG images or 404, and coordinates as an address, an answer without one, or 400.
 */
#include "http_probe.h"
#include "testing/dev_server_fixture.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(MapRoutes, ServesATilePngForEveryTileOfTheWorldAndNothingOutsideIt)
{
    DevServerFixture service;
    ASSERT_TRUE(service.started());
    HttpProbe probe(service.baseUrl());

    // Zoom 0 has the single tile 0/0; zoom 12 has 4096 columns and rows, so 2915/1887 lies inside.
    for (const char *path : {"map/tiles/0/0/0.png", "map/tiles/12/2915/1887.png"}) {
        const ProbeReply reply = probe.get(QString::fromLatin1(path));
        ASSERT_EQ(reply.status, 200) << path;
        EXPECT_EQ(reply.header("Content-Type"), "image/png") << path;
        const QImage tile = QImage::fromData(reply.body, "PNG");
        ASSERT_FALSE(tile.isNull()) << path;
        EXPECT_EQ(tile.size(), QSize(256, 256));
    }
    // Zoom 2 has columns 0 to 3, so column 4 is the first one outside; the others try a negative
    // row and a zoom that is no number.
    for (const char *path : {"map/tiles/2/4/0.png", "map/tiles/2/0/-1.png", "map/tiles/x/0/0.png"})
        EXPECT_EQ(probe.get(QString::fromLatin1(path)).status, 404) << path;
}

TEST(MapRoutes, ReverseGeocodesKnownCitiesInTheNominatimShape)
{
    DevServerFixture service;
    ASSERT_TRUE(service.started());
    HttpProbe probe(service.baseUrl());

    const ProbeReply near = probe.get(QStringLiteral("map/reverse?format=json&lat=12.98&lon=77.6"));
    ASSERT_EQ(near.status, 200);
    const QJsonObject address = near.json().value(u"address").toObject();
    EXPECT_EQ(address.value(u"city").toString(), u"Bengaluru");
    EXPECT_EQ(address.value(u"state").toString(), u"Karnataka");
    EXPECT_EQ(address.value(u"postcode").toString(), u"560 001");

    // A point with no known city is still answered with 200, just without an address.
    const ProbeReply nowhere = probe.get(QStringLiteral("map/reverse?format=json&lat=-40&lon=10"));
    ASSERT_EQ(nowhere.status, 200);
    EXPECT_FALSE(nowhere.json().contains(u"address"));
    EXPECT_EQ(probe.get(QStringLiteral("map/reverse?format=json")).status, 400);
}
