// Uploaded images at the stand-in: only bytes that decode, whole, as the image type they claim
// (JPEG, PNG, WebP or GIF) are stored and served, under that type; anything else is refused
// naming the field, and a refused request leaves no file behind.
#include "demo_store.h"
#include "http_probe.h"
#include "stand_in_caller.h"
#include "testing/dev_server_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkRequest>
#include <gtest/gtest.h>

namespace {

// Encodes a small picture of one colour in memory. QBuffer writes into `bytes`, which must
// therefore outlive it, and has to be open before save() can use it.
QByteArray encodedPicture(const char *format)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// The genuine samples also provide the damaged ones: the tests cut them short or send them under
// another type.
const QByteArray uploadPng = encodedPicture("PNG");
const QByteArray uploadJpeg = encodedPicture("JPEG");
// A WebP container of the length it states (this build may have no WebP decoder).
const QByteArray uploadWebp = QByteArray("RIFF\x18\0\0\0WEBPVP8 ", 16) + QByteArray(16, '\0');
// A 1x1 GIF, as Qt writes none.
const QByteArray
    uploadGif("GIF89a\x01\0\x01\0\x80\0\0\xff\xff\xff\0\0\0,\0\0\0\0\x01\0\x01\0\0\x02\x02"
              "D\x01\0;",
              35);
const QByteArray uploadHtml = "<html><script>alert(1)</script></html>";

// The type is what the upload claims to be and need not fit the data, which is how a web page can
// be sent as a PNG.
struct FilePart
{
    QByteArray type;
    QByteArray data;
};

// A multipart form of `fields`, then the file parts under `fileField`.
QByteArray uploadFormOf(const QList<QPair<QByteArray, QByteArray>> &fields,
                        const QByteArray &fileField, const QList<FilePart> &files)
{
    // The boundary is the single letter b and must match the one in the header set by post(). Data
    // goes in unescaped, so a sample containing a line that starts with the boundary would split
    // the form.
    QByteArray body;
    for (const auto &[name, value] : fields)
        body +=
            "--b\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    for (const FilePart &file : files)
        body += "--b\r\nContent-Disposition: form-data; name=\"" + fileField +
                "\"; filename=\"picture\"\r\nContent-Type: " + file.type + "\r\n\r\n" + file.data +
                "\r\n";
    // The two dashes after the boundary mark the end of the form; with no fields and no files this
    // line is the entire body.
    return body + "--b--\r\n";
}

QByteArray uploadFormOf(const QList<QPair<QByteArray, QByteArray>> &fields,
                        const QByteArray &fileField, const QByteArray &type, const QByteArray &data)
{
    return uploadFormOf(fields, fileField, {{type, data}});
}

class CatalogueUploadsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fixture.started());
        // The server runs on this machine, so a proxy set up on the system must not get between it
        // and the test.
        manager.setProxy(QNetworkProxy::NoProxy);
    }

    // Sends the form as user 1 for shop 1 and waits for the reply. The target is relative and is
    // resolved against the server's base URL.
    ProbeReply post(const QString &target, const QByteArray &form)
    {
        QNetworkRequest request(fixture.baseUrl().resolved(QUrl(target)));
        request.setRawHeader("Authorization", "Bearer " + StandInCaller::tokenOf("1"));
        request.setRawHeader("x-shop-id", "1");
        request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=b");
        return HttpProbe::wait(manager.post(request, form));
    }

    // Looks at the disk rather than the store, so a file that no record mentions is found too. A
    // folder that does not exist gives an empty list, the same as one with no files.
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
    // The rows fall into two groups: data of another kind than claimed, and data of the right kind
    // that stops early. The second needs a check of the whole file, since its first bytes are
    // correct. Taking 12 bytes off a PNG removes exactly its closing chunk, which is a length, a
    // name and a checksum of 4 bytes each; the first 8 bytes are the PNG signature.
    const QList<Case> cases{
        {"a web page sent as a PNG product picture", "products?shopId=1", "images", "image/png",
         uploadHtml, "images"},
        {"a web page sent as a JPEG category picture", "categories?shopId=1", "image", "image/jpeg",
         uploadHtml, "image"},
        {"a JPEG sent as a PNG", "products?shopId=1", "images", "image/png", uploadJpeg, "images"},
        {"a PNG sent as a WebP", "products?shopId=1", "images", "image/webp", uploadPng, "images"},
        {"a web page sent as the shop's GIF logo", "shops/1/image", "imageUrl", "image/gif",
         uploadHtml, "imageUrl"},
        {"an empty PNG", "products?shopId=1", "images", "image/png", QByteArray(), "images"},
        {"a PNG cut off halfway", "products?shopId=1", "images", "image/png",
         uploadPng.left(uploadPng.size() / 2), "images"},
        {"a PNG without its end chunk", "products?shopId=1", "images", "image/png",
         uploadPng.left(uploadPng.size() - 12), "images"},
        {"a PNG signature followed by a web page", "categories?shopId=1", "image", "image/png",
         uploadPng.left(8) + uploadHtml, "image"},
        {"a JPEG cut off halfway", "shops/1/image", "imageUrl", "image/jpeg",
         uploadJpeg.left(uploadJpeg.size() / 2), "imageUrl"},
        {"a GIF cut off halfway", "products?shopId=1", "images", "image/gif", uploadGif.left(20),
         "images"},
        {"a WebP shorter than its container says", "products?shopId=1", "images", "image/webp",
         uploadWebp.left(24), "images"},
    };
    const QJsonArray products = fixture.store().list(QStringLiteral("products"));
    const QJsonArray categories = fixture.store().list(QStringLiteral("categories"));
    for (const Case &refused : cases) {
        SCOPED_TRACE(refused.what);
        // A name goes along with each upload, so a missing one cannot be what causes the 422.
        const ProbeReply reply =
            post(refused.target, uploadFormOf({{"name", "Kothrud Poha"}}, refused.fileField,
                                              refused.type, refused.data));
        EXPECT_EQ(reply.status, 422) << reply.body.toStdString();
        EXPECT_TRUE(reply.json().value(u"errors").toObject().contains(refused.refusedField))
            << reply.body.toStdString();
    }
    // Checked once after all the cases, so a leftover file shows here without telling which upload
    // left it.
    EXPECT_TRUE(uploads().isEmpty()) << uploads().join(u' ').toStdString();
    EXPECT_EQ(fixture.store().list(QStringLiteral("products")), products);
    EXPECT_EQ(fixture.store().list(QStringLiteral("categories")), categories);
    // The logo cases go to shop 1, which has no logo in the demo data, so an empty value means
    // none was set.
    EXPECT_TRUE(
        fixture.store().get(QStringLiteral("shops"), "1")->value(u"logo").toString().isEmpty());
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
        const ProbeReply created =
            post("products?shopId=1",
                 uploadFormOf({{"name", "Kothrud Poha"}}, "images", image.type, image.data));
        // Fatal, because the steps below need the address from this reply. It ends the whole test,
        // so later types are not tried.
        ASSERT_EQ(created.status, 201) << created.body.toStdString();
        const QString stored =
            created.json().value(u"data").toObject().value(u"imageUrl").toString();
        ASSERT_TRUE(stored.startsWith(u"/uploads/"));
        // Fetches the picture by its stored address, with no login or shop header set here.
        HttpProbe probe(fixture.baseUrl());
        const ProbeReply served = probe.get(stored);
        EXPECT_EQ(served.status, 200);
        EXPECT_EQ(served.header("Content-Type"), image.type);
        // The bytes must come back exactly as sent, so storing may not encode the picture again.
        EXPECT_EQ(served.body, image.data);
    }
}

TEST_F(CatalogueUploadsTest, ARefusedRequestLeavesNoFileBehind)
{
    struct Case
    {
        const char *what;
        QString target;
        QList<QPair<QByteArray, QByteArray>> fields;
        QByteArray fileField;
        QList<FilePart> files;
    };
    // Each request holds a picture that would be accepted by itself, and the fault lies elsewhere:
    // in a second file, a missing name or a price. A route that stores files as it reads them has
    // to remove them again when a later check fails.
    const QList<Case> cases{
        {"a good product picture, then a web page",
         "products?shopId=1",
         {{"name", "Kothrud Poha"}},
         "images",
         {{"image/png", uploadPng}, {"image/png", uploadHtml}}},
        {"a good category picture without a name",
         "categories?shopId=1",
         {},
         "image",
         {{"image/jpeg", uploadJpeg}}},
        {"a good product picture with a price that is no number",
         "products?shopId=1",
         {{"name", "Kothrud Poha"}, {"basePrice", "twelve"}},
         "images",
         {{"image/png", uploadPng}}},
    };
    for (const Case &refused : cases) {
        SCOPED_TRACE(refused.what);
        const ProbeReply reply =
            post(refused.target, uploadFormOf(refused.fields, refused.fileField, refused.files));
        EXPECT_EQ(reply.status, 422) << reply.body.toStdString();
        // Inside the loop, unlike in the first test, so a file left behind is reported with its
        // case.
        EXPECT_TRUE(uploads().isEmpty()) << uploads().join(u' ').toStdString();
    }

    // A logo sent twice keeps one file: the last one sent, which the shop then names.
    const ProbeReply logo =
        post("shops/1/image",
             uploadFormOf({}, "imageUrl", {{"image/png", uploadPng}, {"image/jpeg", uploadJpeg}}));
    ASSERT_EQ(logo.status, 200) << logo.body.toStdString();
    // Fatal because first() below needs an entry in the list.
    ASSERT_EQ(uploads().size(), 1);
    // The JPEG was sent second, so its extension shows that the later file won.
    EXPECT_TRUE(uploads().first().endsWith(u".jpg"));
}
