// Uploaded images at the stand-in: only bytes that are the image type they claim (JPEG, PNG,
// WebP or GIF) are stored and served, under that type; anything else is refused naming the
// field, and nothing is stored.
#include "demo_store.h"
#include "http_probe.h"
#include "stand_in_caller.h"
#include "testing/dev_server_fixture.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <gtest/gtest.h>

namespace {

const QByteArray uploadPng = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(24, '\0');
const QByteArray uploadJpeg = QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(24, '\0');
const QByteArray uploadWebp = QByteArray("RIFF\x18\0\0\0WEBPVP8 ", 16) + QByteArray(16, '\0');
const QByteArray uploadGif = QByteArray("GIF89a") + QByteArray(24, '\0');
const QByteArray uploadHtml = "<html><script>alert(1)</script></html>";

// A multipart form of `fields`, then one file part.
QByteArray uploadFormOf(const QList<QPair<QByteArray, QByteArray>> &fields, const QByteArray &fileField,
                  const QByteArray &type, const QByteArray &data)
{
    QByteArray body;
    for (const auto &[name, value] : fields)
        body += "--b\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value +
                "\r\n";
    body += "--b\r\nContent-Disposition: form-data; name=\"" + fileField +
            "\"; filename=\"picture\"\r\nContent-Type: " + type + "\r\n\r\n" + data +
            "\r\n--b--\r\n";
    return body;
}

class CatalogueUploadsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture.started());
        manager.setProxy(QNetworkProxy::NoProxy);
    }

    ProbeReply post(const QString &target, const QByteArray &form)
    {
        QNetworkRequest request(fixture.baseUrl().resolved(QUrl(target)));
        request.setRawHeader("Authorization", "Bearer " + StandInCaller::tokenOf("1"));
        request.setRawHeader("x-shop-id", "1");
        request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=b");
        return HttpProbe::wait(manager.post(request, form));
    }

    QStringList uploads() const
    {
        return QDir(fixture.stateDir() + QStringLiteral("/uploads")).entryList(QDir::Files);
    }

    DevServerFixture fixture;
    QNetworkAccessManager manager;
};

} // namespace

TEST_F(CatalogueUploadsTest, BytesThatAreNotTheImageTheyClaimAreRefusedAndNotStored)
{
    struct Case
    {
        const char *what;
        QString target;
        QByteArray fileField;
        QByteArray type;
        QByteArray data;
        QString refusedField;
    };
    const QList<Case> cases{
        {"a web page sent as a PNG product picture", "products?shopId=1", "images", "image/png",
         uploadHtml, "images"},
        {"a web page sent as a JPEG category picture", "categories?shopId=1", "image",
         "image/jpeg", uploadHtml, "image"},
        {"a JPEG sent as a PNG", "products?shopId=1", "images", "image/png", uploadJpeg, "images"},
        {"a PNG sent as a WebP", "products?shopId=1", "images", "image/webp", uploadPng, "images"},
        {"a web page sent as the shop's GIF logo", "shops/1/image", "imageUrl", "image/gif",
         uploadHtml, "imageUrl"},
        {"an empty PNG", "products?shopId=1", "images", "image/png", QByteArray(), "images"},
    };
    const QJsonArray products = fixture.store().list(QStringLiteral("products"));
    const QJsonArray categories = fixture.store().list(QStringLiteral("categories"));
    for (const Case &refused : cases) {
        SCOPED_TRACE(refused.what);
        const ProbeReply reply =
            post(refused.target,
                 uploadFormOf({{"name", "Kothrud Poha"}}, refused.fileField, refused.type, refused.data));
        EXPECT_EQ(reply.status, 422) << reply.body.toStdString();
        EXPECT_TRUE(reply.json().value(u"errors").toObject().contains(refused.refusedField))
            << reply.body.toStdString();
    }
    EXPECT_TRUE(uploads().isEmpty()) << uploads().join(u' ').toStdString();
    EXPECT_EQ(fixture.store().list(QStringLiteral("products")), products);
    EXPECT_EQ(fixture.store().list(QStringLiteral("categories")), categories);
    EXPECT_TRUE(fixture.store().get(QStringLiteral("shops"), "1")->value(u"logo").toString().isEmpty());
}

TEST_F(CatalogueUploadsTest, AnImageOfEachTypeIsStoredAndServedAsThatType)
{
    struct Case
    {
        QByteArray type;
        QByteArray data;
    };
    for (const Case &image : QList<Case>{{"image/png", uploadPng},
                                         {"image/jpeg", uploadJpeg},
                                         {"image/webp", uploadWebp},
                                         {"image/gif", uploadGif}}) {
        SCOPED_TRACE(image.type.toStdString());
        const ProbeReply created = post(
            "products?shopId=1", uploadFormOf({{"name", "Kothrud Poha"}}, "images", image.type, image.data));
        ASSERT_EQ(created.status, 201) << created.body.toStdString();
        const QString stored =
            created.json().value(u"data").toObject().value(u"imageUrl").toString();
        ASSERT_TRUE(stored.startsWith(u"/uploads/"));
        HttpProbe probe(fixture.baseUrl());
        const ProbeReply served = probe.get(stored);
        EXPECT_EQ(served.status, 200);
        EXPECT_EQ(served.header("Content-Type"), image.type);
        EXPECT_EQ(served.body, image.data);
    }
}
