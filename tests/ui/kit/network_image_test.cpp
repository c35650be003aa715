/*
 * Runs picture items in a QML scene against an HTTP server on the loopback address, which serves
 * one PNG and counts how often it is asked for. The fixture points the service's base URL at that
 * server first, so a test makes its scene only afterwards. Loads are asynchronous: a test waits
 * for an item's status or for a named placeholder or error item, then reads the request count. A
 * count that stays at one while more views show the picture means that the disk cache answered
 * them.
 */
#include "core/widgets/network_image_cache.h"
#include "kit_scene.h"
#include "platform/testing/test_wait.h"

#include <QBuffer>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {
QByteArray pngPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels; the fill gives every run the same picture.
    picture.fill(QColor(0x63, 0x66, 0xF1));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// The media store of the service: uploads/pic.png exists, everything else is missing.
class MediaStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server = std::make_unique<QHttpServer>();
        // The handler runs from the event loop of the test's own thread, so the counter needs no
        // lock and grows only while a test waits.
        server->route(QStringLiteral("/uploads/pic.png"), [this] {
            ++pictureRequests;
            return QHttpServerResponse("image/png", picture);
        });
        // Port 0 lets the system pick a free port, and the return value is the port chosen, or 0
        // when listening failed.
        port = server->listen(QHostAddress::LocalHost, 0);
        ASSERT_NE(port, 0);
        // The variable belongs to the whole process, so its old value is kept for TearDown to put
        // back.
        previousBaseUrl = qgetenv("QUILLO_API_BASE_URL");
        qputenv("QUILLO_API_BASE_URL",
                QStringLiteral("http://127.0.0.1:%1/api/v1/").arg(port).toUtf8());
    }
    void TearDown() override { qputenv("QUILLO_API_BASE_URL", previousBaseUrl); }

    // The uploads path lies beside /api/v1/, not below it, so the address is built from the port
    // and not from the base URL.
    QString mediaUrl(const char *name) const
    {
        return QStringLiteral("http://127.0.0.1:%1/uploads/%2")
            .arg(port)
            .arg(QString::fromUtf8(name));
    }

    // Declared before the server and so destroyed after it, as the route's handler reads it. It is
    // also the expected content of a cached reply.
    const QByteArray picture = pngPicture(200, 100);
    std::unique_ptr<QHttpServer> server;
    quint16 port = 0;
    int pictureRequests = 0;
    QByteArray previousBaseUrl;
};

// %1 takes the picture's address and %2 the resolveUrl flag. The object names let a test tell
// which of the two components has been created.
const char *networkImageScene = R"(
AppNetworkImage {
    objectName: "image"; width: 40; height: 20; imageUrl: "%1"; resolveUrl: %2
    placeholder: Component { Rectangle { objectName: "waiting" } }
    errorView: Component { Rectangle { objectName: "failed" } }
})";
} // namespace

TEST_F(MediaStoreTest, AMediaPathLoadsAtTheDisplayedSizeAndStaysOnDisk)
{
    KitScene scene(QString::fromUtf8(networkImageScene).arg(QStringLiteral("pic.png"), u"true"));
    auto *image = scene.find("image");
    ASSERT_NE(image, nullptr) << scene.warnings().toStdString();
    ASSERT_TRUE(TestWait::until([image] { return image->property("status").toInt() == 1; }))
        << scene.warnings().toStdString();
    auto *decoded = image->findChild<QQuickItem *>(QStringLiteral("networkImagePicture"));
    ASSERT_NE(decoded, nullptr);
    // Decoded at 40 x 20 (pixel ratio 1 offscreen), not at the stored 200 x 100.
    EXPECT_EQ(decoded->implicitWidth(), 40);
    EXPECT_EQ(decoded->implicitHeight(), 20);
    EXPECT_EQ(pictureRequests, 1);
    EXPECT_EQ(scene.find("failed"), nullptr);
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();

    // With the service gone, the engine's network access still answers from the disk cache.
    server.reset();
    QNetworkAccessManager *access = scene.qml().engine().networkAccessManager();
    // The caller owns the reply. Declared after the scene, it is deleted before the engine's
    // network access goes.
    std::unique_ptr<QNetworkReply> reply(access->get(QNetworkRequest(QUrl(mediaUrl("pic.png")))));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    ASSERT_TRUE(TestWait::forSignals(finished));
    EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
    EXPECT_TRUE(reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool());
    // The cache holds the full 200 x 100 file as it was sent, not the 40 x 20 decoding, so a view
    // of another size can use it too.
    EXPECT_EQ(reply->readAll(), picture);
}

TEST_F(MediaStoreTest, AMissingPictureShowsTheErrorView)
{
    KitScene scene(QString::fromUtf8(networkImageScene).arg(QStringLiteral("gone.png"), u"true"));
    ASSERT_TRUE(TestWait::until([&scene] { return scene.find("failed") != nullptr; }));
    EXPECT_EQ(scene.find("waiting"), nullptr);
    // The engine reports the failed transfer of that picture, and nothing else.
    for (const QString &warning : scene.qml().warnings())
        EXPECT_TRUE(warning.contains(u"gone.png")) << warning.toStdString();
}

TEST_F(MediaStoreTest, AddressesOutsideHttpAreRefusedWithoutAnyLoad)
{
    // With resolveUrl false each address reaches the item as written. The last one has no scheme,
    // though it names a path the server does have.
    const char *refused[] = {"file:///etc/hosts", "qrc:/app/Main.qml", "uploads/pic.png"};
    for (const char *address : refused) {
        KitScene scene(
            QString::fromUtf8(networkImageScene).arg(QString::fromUtf8(address), u"false"));
        // Checked without a wait: the refusal must already show once the scene is made, with the
        // status still 0.
        EXPECT_NE(scene.find("failed"), nullptr) << address;
        EXPECT_EQ(scene.find("image")->property("status").toInt(), 0) << address;
        EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().toStdString();
    }
    EXPECT_EQ(pictureRequests, 0);
}

TEST_F(MediaStoreTest, AShopLogoThatCannotLoadShowsTheInitials)
{
    KitScene scene(QStringLiteral("ShopLogoImage { objectName: 'logo'; logoUrl: 'gone.png'; "
                                  "initials: 'RS' }\n"
                                  "ShopLogoImage { objectName: 'shown'; x: 100; logoUrl: "
                                  "'pic.png'; initials: 'PQ' }"));
    auto *logo = scene.find("logo");
    auto *shown = scene.find("shown");
    ASSERT_TRUE(logo && shown) << scene.warnings().toStdString();
    EXPECT_TRUE(TestWait::until([logo] { return logo->property("showsInitials").toBool(); }));
    EXPECT_TRUE(TestWait::until([shown] { return shown->property("status").toInt() == 1; }));
    // Read only after the status is 1, so initials shown while the picture loads would not matter.
    EXPECT_FALSE(shown->property("showsInitials").toBool());
}

TEST_F(MediaStoreTest, ViewsOfOneStoredPictureLoadFromDiskAndACancelledLoadEndsQuietly)
{
    {
        // This scene fetches the picture over the network and ends with its block; the views below
        // must then find it on disk.
        KitScene first(
            QString::fromUtf8(networkImageScene).arg(QStringLiteral("pic.png"), u"true"));
        auto *image = first.find("image");
        ASSERT_NE(image, nullptr) << first.warnings().toStdString();
        ASSERT_TRUE(TestWait::until([image] { return image->property("status").toInt() == 1; }));
    }
    // The network access writes what went wrong with a reply on the debug channel.
    static QStringList replyLines;
    // The handler is a plain function pointer, so its lambda cannot capture and needs a static
    // list. A static outlives the test, hence the clearing for a repeated run.
    replyLines.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &line) {
            if (line.contains(u"QNetworkReply"))
                replyLines.append(line);
        });
    {
        // Two views of two sizes: loads of the one stored file at the same time.
        KitScene scene(QStringLiteral("AppNetworkImage { objectName: 'first'; width: 40; "
                                      "height: 20; imageUrl: 'pic.png' }\n"
                                      "AppNetworkImage { objectName: 'second'; y: 30; width: 80; "
                                      "height: 40; imageUrl: 'pic.png' }"));
        auto *first = scene.find("first");
        auto *second = scene.find("second");
        ASSERT_TRUE(first && second) << scene.warnings().toStdString();
        EXPECT_TRUE(TestWait::until([&] {
            return first->property("status").toInt() == 1 &&
                   second->property("status").toInt() == 1;
        }));

        // A view that goes away or changes size cancels its load: the engine closes the reply,
        // at times before it started.
        QNetworkAccessManager *access = scene.qml().engine().networkAccessManager();
        std::unique_ptr<QNetworkReply> cancelled(
            access->get(QNetworkRequest(QUrl(mediaUrl("pic.png")))));
        // No event loop has run since get(), so this closes the reply at its earliest.
        cancelled->close();
        // Gives events the closed reply left behind time to arrive while the handler still
        // collects lines.
        TestWait::quietWindow();
    }
    // Put back only after the inner block, so that lines written while the reply and the scene are
    // destroyed are collected too.
    qInstallMessageHandler(previous);
    // The one request is the first scene's; neither the two later views nor the cancelled load
    // added another.
    EXPECT_EQ(pictureRequests, 1);
    EXPECT_TRUE(replyLines.isEmpty()) << replyLines.join(u'\n').toStdString();
}
