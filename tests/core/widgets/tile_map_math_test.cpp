/*
 * Checks the map projection and the controller that uses it to choose tiles. Latitude and
 * longitude are projected to pixels in a square world that doubles in size with each zoom level,
 * and unprojecting leads back. Tile columns wrap around the world while rows end at its edges. The
 * controller tests first set a zoom, a view size and a centre, then read the origin, the tile list
 * and the change signals that follow from them.
 */
#include "core/widgets/tile_map_controller.h"
#include "core/widgets/tile_map_math.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(TileMapMath, ProjectsKnownPointsToWorldPixels)
{
    struct Case
    {
        double latitude, longitude;
        int zoom;
        double x, y;
    };
    // The world is 256 pixels wide at zoom 0 and doubles with each level. The point 0, 0 therefore
    // lies at 128, 128, and at zoom 1 longitude 180 lies at the right edge, 512.
    const Case cases[] = {
        {0, 0, 0, 128, 128},    {0, -180, 1, 0, 256},
        {0, 180, 1, 512, 256},  {TileMapMath::maxLatitude, 0, 2, 512, 0},
        {90, 0, 2, 512, 0},     // clamped to the map's top edge
        {-90, 0, 2, 512, 1024}, // and to its bottom edge
    };
    for (const Case &c : cases) {
        const QPointF pixel = TileMapMath::project(c.latitude, c.longitude, c.zoom);
        EXPECT_NEAR(pixel.x(), c.x, 1e-6) << c.latitude << "," << c.longitude;
        EXPECT_NEAR(pixel.y(), c.y, 1e-6) << c.latitude << "," << c.longitude;
    }
}

TEST(TileMapMath, UnprojectInvertsProjectAtEveryZoom)
{
    // Stored as longitude, then latitude, to match x and y. project() takes latitude first, hence
    // the swapped arguments below.
    const QPointF points[] = {
        {77.5946, 12.9716}, {-0.1276, 51.5072}, {151.2093, -33.8688}, {179.99, 84.9}};
    for (int zoom : {2, 10, 19}) {
        for (const QPointF &point : points) {
            const QPointF back =
                TileMapMath::unproject(TileMapMath::project(point.y(), point.x(), zoom), zoom);
            EXPECT_NEAR(back.x(), point.x(), 1e-9) << zoom;
            EXPECT_NEAR(back.y(), point.y(), 1e-9) << zoom;
        }
    }
}

TEST(TileMapMath, UnprojectWrapsLongitudeAcrossTheDateLine)
{
    // The world is 2048 pixels wide here. An x of 2560 wraps to 512, a quarter of the way across,
    // which is -90 degrees; -512 wraps to 1536, which is 90.
    const double size = TileMapMath::worldSize(3);
    EXPECT_NEAR(TileMapMath::unproject({size + size / 4, size / 2}, 3).x(), -90, 1e-9);
    EXPECT_NEAR(TileMapMath::unproject({-size / 4, size / 2}, 3).x(), 90, 1e-9);
}

TEST(TileMapMath, TileUrlFillsTheTemplateWrapsXAndRefusesRowsOutsideTheWorld)
{
    const QString pattern = QStringLiteral("http://tiles.test/{z}/{x}/{y}.png");
    struct Case
    {
        int zoom, x, y;
        const char *url;
    };
    // Zoom 3 has columns 0 to 7, so -1 becomes 7 and 17 becomes 1. Rows do not wrap: -1 and 8 give
    // an empty URL.
    const Case cases[] = {
        {3, 5, 2, "http://tiles.test/3/5/2.png"},
        {3, -1, 2, "http://tiles.test/3/7/2.png"},
        {3, 8, 2, "http://tiles.test/3/0/2.png"},
        {3, 17, 0, "http://tiles.test/3/1/0.png"},
        {3, 0, -1, ""},
        {3, 0, 8, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TileMapMath::tileUrl(pattern, c.zoom, c.x, c.y), QString::fromUtf8(c.url))
            << c.zoom << "/" << c.x << "/" << c.y;
    EXPECT_EQ(TileMapMath::tileUrl(QString(), 3, 1, 1), QString());
}

TEST(TileMapController, CoversTheViewportAndMapsScreenPointsBackToTheCentre)
{
    TileMapController map;
    map.setUrlTemplate(QStringLiteral("t/{z}/{x}/{y}"));
    map.setZoom(12);
    map.setViewWidth(400);
    map.setViewHeight(300);
    map.centerOn(12.9716, 77.5946);

    const QVariantMap centre = map.coordinateAt(200, 150);
    EXPECT_NEAR(centre.value(QStringLiteral("latitude")).toDouble(), 12.9716, 1e-9);
    EXPECT_NEAR(centre.value(QStringLiteral("longitude")).toDouble(), 77.5946, 1e-9);
    const QPointF back = map.screenPointOf(12.9716, 77.5946);
    EXPECT_NEAR(back.x(), 200, 1e-6);
    EXPECT_NEAR(back.y(), 150, 1e-6);

    // Every viewport pixel lies on one of the listed tiles.
    for (const QPointF corner :
         {QPointF(0, 0), QPointF(399, 0), QPointF(0, 299), QPointF(399, 299)}) {
        // The origin is the world pixel at the view's top left corner. Rounding down, rather than
        // towards zero, keeps a pixel left of the world in column -1 instead of column 0.
        const int tileX = int(std::floor((map.originX() + corner.x()) / 256));
        const int tileY = int(std::floor((map.originY() + corner.y()) / 256));
        bool listed = false;
        for (const MapTileRow &tile : map.tiles()->rows())
            listed |= tile.tileX == tileX && tile.tileY == tileY;
        EXPECT_TRUE(listed) << corner.x() << "," << corner.y();
    }
}

TEST(TileMapController, DragMovesTheMapWithThePointerAndKeepsTilesWhileTheyStillCover)
{
    TileMapController map;
    map.setZoom(10);
    map.setViewWidth(256);
    map.setViewHeight(256);
    // At 0, 0 the centre is a corner shared by four tiles, and the 256 pixel view reaches 128
    // pixels into each, which gives the 2x2 tiles counted below.
    map.centerOn(0, 0);
    QSignalSpy tilesChanged(&map, &TileMapController::tilesChanged);

    const QVariantMap before = map.coordinateAt(100, 100);
    map.panBy(30, 20);
    // The point that was under (100, 100) is now under the pointer's new place.
    const QPointF moved = map.screenPointOf(before.value(QStringLiteral("latitude")).toDouble(),
                                            before.value(QStringLiteral("longitude")).toDouble());
    EXPECT_NEAR(moved.x(), 130, 1e-6);
    EXPECT_NEAR(moved.y(), 120, 1e-6);
    EXPECT_EQ(tilesChanged.count(), 0) << "the same 2x2 tiles still cover the view";

    // Most of a tile further: one column goes, one comes, and the column still in view stays in
    // the list (its images are not loaded again).
    QSignalSpy reset(map.tiles(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(map.tiles(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(map.tiles(), &QAbstractItemModel::rowsInserted);
    // Both signals carry the parent, the first row and the last row. The last is inclusive, hence
    // the + 1, and summing over the signals allows the rows to change in one batch or several.
    const auto rowCount = [](const QSignalSpy &spy) {
        int rows = 0;
        for (const QList<QVariant> &signal : spy)
            rows += signal.at(2).toInt() - signal.at(1).toInt() + 1;
        return rows;
    };
    // Together with the first drag the view has moved 230 pixels, so its left edge goes from 128
    // to 358 pixels left of the centre line. The right column drops out and a new left one enters,
    // two tiles each.
    map.panBy(200, 0);
    EXPECT_EQ(tilesChanged.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(rowCount(removed), 2);
    EXPECT_EQ(rowCount(inserted), 2);
    ASSERT_EQ(map.tiles()->rows().size(), 4);
}

TEST(TileMapController, ZoomStaysWithinTheTileRange)
{
    TileMapController map;
    map.setZoom(100);
    EXPECT_EQ(map.zoom(), TileMapMath::maxZoom);
    map.zoomIn();
    EXPECT_EQ(map.zoom(), TileMapMath::maxZoom);
    // The zoom is already at its minimum after this, so the zoomOut() that follows has to leave it
    // there.
    map.setZoom(-3);
    map.zoomOut();
    EXPECT_EQ(map.zoom(), TileMapMath::minZoom);
}
