/*
 * Checks how image addresses and sizes are settled before anything is fetched. Text from the
 * service becomes either a full web address, a path under the media origin's uploads folder, or an
 * empty URL that means no image. A shop logo adds one more source, a locally picked file, which
 * wins only while it exists on disk. The last test covers separate arithmetic, the scroll padding
 * for a bottom bar. Expected addresses are built from the configured origin, so they follow the
 * configuration.
 */
#include "core/config/app_config.h"
#include "core/widgets/glass_nav_scope.h"
#include "core/widgets/network_image_source.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

TEST(NetworkImageSource, OnlyHttpAddressesAndMediaPathsAreLoaded)
{
    const QString origin = AppConfig::mediaOrigin();
    const struct
    {
        const char *given;
        // When true, a path is placed under the media origin. When false, only complete http and
        // https addresses come through, so the same "/etc/hosts" gives an empty URL.
        bool resolve;
        QString expected;
    } cases[] = {
        {"https://cdn.example.com/a.png", true, QStringLiteral("https://cdn.example.com/a.png")},
        {"http://cdn.example.com/a.png", false, QStringLiteral("http://cdn.example.com/a.png")},
        {"uploads/shop/logo.png", true, origin + QStringLiteral("/uploads/shop/logo.png")},
        {"shop/logo.png", true, origin + QStringLiteral("/uploads/shop/logo.png")},
        // A path from the service never names a local file, even one that exists.
        {"/etc/hosts", true, origin + QStringLiteral("/uploads/etc/hosts")},
        {"/etc/hosts", false, QString()},
        {"file:///etc/hosts", false, QString()},
        {"qrc:/app/Main.qml", false, QString()},
        {"uploads/a.png", false, QString()}, // relative: would resolve against the view's folder
        {"ftp://example.com/a.png", false, QString()},
        {"http://", false, QString()},
        {"", true, QString()},
        {"", false, QString()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(NetworkImageSource::imageUrl(QString::fromUtf8(c.given), c.resolve).toString(),
                  c.expected)
            << c.given << " resolve=" << c.resolve;
    }
    // The provider form takes no flag and gives a bare path the same treatment as resolve=true
    // above.
    EXPECT_EQ(NetworkImageSource::providerUrl(QStringLiteral("a.png")).toString(),
              origin + QStringLiteral("/uploads/a.png"));
    EXPECT_TRUE(NetworkImageSource::providerUrl(QString()).isEmpty());
}

TEST(NetworkImageSource, DecodesAtTheCacheSizeOrTheDisplayedSizeTimesThePixelRatio)
{
    const double infinite = std::numeric_limits<double>::infinity();
    const struct
    {
        // A cache size above zero is used as it is, without the ratio: 120 stays 120. With 0, the
        // displayed size counts, 40 * 1.5 = 60.
        int cache;
        double display;
        double ratio;
        int expected;
    } cases[] = {
        {0, 40, 1.5, 60},    {120, 40, 1.5, 120}, {0, 40.4, 1, 40},
        {0, infinite, 2, 0}, {0, 0, 2, 0},        {0, std::nan(""), 1, 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(NetworkImageSource::decodeExtent(c.cache, c.display, c.ratio), c.expected)
            << c.cache << " " << c.display << " " << c.ratio;
    }
}

TEST(NetworkImageSource, ShopLogoShowsAPickedFileOnlyWhileItExists)
{
    QTemporaryDir folder;
    const QString picked = folder.filePath(QStringLiteral("picked.png"));
    {
        // The inner scope closes the file before it is looked up. Its three bytes are no real
        // image, which is enough because only the file's existence matters here.
        QFile file(picked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("png");
    }
    const QString origin = AppConfig::mediaOrigin();

    EXPECT_EQ(NetworkImageSource::shopLogoSource(QStringLiteral("logo.png"), picked),
              QUrl::fromLocalFile(picked));
    // The service's logo path is never opened locally, even when such a file exists.
    EXPECT_EQ(NetworkImageSource::shopLogoSource(picked, QString()).toString(),
              origin + QStringLiteral("/uploads") + picked);

    // With the file gone, the same arguments as in the first check now fall back to the service's
    // logo.
    QFile::remove(picked);
    EXPECT_EQ(NetworkImageSource::shopLogoSource(QStringLiteral("logo.png"), picked).toString(),
              origin + QStringLiteral("/uploads/logo.png"));
    // A logo path of spaces counts as none, and the picked file was removed above, so neither
    // source is left.
    EXPECT_TRUE(NetworkImageSource::shopLogoSource(QStringLiteral("  "), picked).isEmpty());
    EXPECT_TRUE(NetworkImageSource::shopLogoSource(QString(), QString()).isEmpty());
}

TEST(GlassBottomBarMetrics, ScrollPaddingIsTheBarExtentOnlyUnderAnActiveScope)
{
    EXPECT_EQ(GlassBottomBarMetrics::barExtent(), 56);
    // The second argument adds to the default extent, 56 + 24 = 80, but a first argument of 90 is
    // taken as the whole extent with nothing added.
    EXPECT_EQ(GlassBottomBarMetrics::barExtent(0, 24), 80);
    EXPECT_EQ(GlassBottomBarMetrics::barExtent(90, 24), 90);
    EXPECT_EQ(GlassBottomBarMetrics::scrollPadding(true, 56), 56);
    EXPECT_EQ(GlassBottomBarMetrics::scrollPadding(false, 56), 0);
}
