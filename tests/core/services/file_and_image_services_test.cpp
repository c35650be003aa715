/*
 * Runs the image and file services against real files in temporary directories, with a fake
 * standing in for the image picker. Inputs are written first and passed to a service, and the
 * outcome is judged by the returned paths and, where it matters, by the content of the files. The
 * service calls are coroutines, and QCoro::waitFor() blocks until each has finished, so the tests
 * read top to bottom.
 */
#include "core/services/file_service.h"
#include "core/services/image_compression_service.h"
#include "core/services/image_picker.h"
#include "core/services/image_picker_service.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
// The format is chosen by the argument and not by the name, so a test can store a JPEG as
// "photo.bin". The file disappears with dir, which has to outlive any use of the path.
QString writeImage(const QTemporaryDir &dir, const QString &name, QSize size, const char *format)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString path = dir.filePath(name);
    image.save(path, format);
    return path;
}

// Answers with a fixed choice, or throws like a picker refusing its arguments.
class FakeImagePicker : public ImagePicker
{
public:
    explicit FakeImagePicker(std::optional<QStringList> choice)
        : m_choice(std::move(choice))
    {
    }
    QCoro::Task<std::optional<QStringList>> pickImages(int limit) override
    {
        // In a coroutine the exception does not leave the call itself; it surfaces when the task
        // is awaited, which is where the service has to catch it.
        if (limit < 1)
            throw std::invalid_argument("limit");
        std::optional<QStringList> choice = m_choice;
        co_return choice;
    }

private:
    std::optional<QStringList> m_choice;
};
} // namespace

TEST(ImageCompressionService, ShrinksTheLongerSideTo1024AndAlwaysWritesANewJpeg)
{
    QTemporaryDir dir;
    // The longer side becomes 1024 and the other follows in proportion: 4000x3000 gives 3000 *
    // 1024 / 4000 = 768. A small image is not enlarged, yet the 800x600 PNG still comes out as a
    // JPEG.
    const struct
    {
        QSize input;
        const char *format;
        QSize expected;
    } cases[] = {{{4000, 3000}, "JPEG", {1024, 768}},
                 {{3000, 4000}, "JPEG", {768, 1024}},
                 {{2000, 2000}, "PNG", {1024, 1024}},
                 {{800, 600}, "PNG", {800, 600}}};
    ImageCompressionService service;
    for (const auto &c : cases) {
        // A misleading extension: the decoder goes by the content.
        const QString source = writeImage(dir, QStringLiteral("photo.bin"), c.input, c.format);
        const std::optional<QString> result = QCoro::waitFor(service.compressImageFile(source));
        ASSERT_TRUE(result.has_value());
        EXPECT_NE(*result, source);
        EXPECT_TRUE(QFileInfo(*result).fileName().startsWith(u"product_"));
        QImageReader reader(*result);
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        EXPECT_EQ(reader.size(), c.expected) << c.input.width() << "x" << c.input.height();
    }
}

TEST(ImageCompressionService, PassesRemoteAndUndecodableFilesAndDropsMissingOnes)
{
    QTemporaryDir dir;
    const QString notAnImage = dir.filePath(QStringLiteral("notes.jpg"));
    QFile text(notAnImage);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just text");
    text.close();
    const QString image = writeImage(dir, QStringLiteral("a.png"), {10, 10}, "PNG");
    const QString remote = QStringLiteral("https://cdn.example.com/a.png");
    ImageCompressionService service;

    EXPECT_EQ(QCoro::waitFor(service.compressImageFile(notAnImage)), notAnImage);
    EXPECT_EQ(QCoro::waitFor(service.compressImageFile(QStringLiteral("HTTPS://cdn/a.png"))),
              std::nullopt);
    // Unlike the single call above, a list keeps a remote address. The missing file is dropped, so
    // three inputs give two results, in the order given.
    const QStringList result = QCoro::waitFor(
        service.compressImageFiles({remote, dir.filePath(QStringLiteral("missing.png")), image}));
    ASSERT_EQ(result.size(), 2);
    EXPECT_EQ(result[0], remote);
    EXPECT_TRUE(result[1].endsWith(u".jpg"));
}

TEST(ImagePickerService, KeepsExistingFilesAndTurnsFailuresIntoTheErrorKey)
{
    QTemporaryDir dir;
    const QString image = writeImage(dir, QStringLiteral("a.png"), {4, 4}, "PNG");
    ImagePickerService picking(std::make_shared<FakeImagePicker>(
        QStringList{dir.filePath(QStringLiteral("gone.png")), image}));
    EXPECT_EQ(QCoro::waitFor(picking.pickMultipleFromGallery(5)),
              (MultiImagePickResult{.paths = {image}, .errorKey = std::nullopt}));
    // A limit of 0 makes the fake throw; the service answers with the error key and no paths
    // instead of letting the exception through.
    EXPECT_EQ(QCoro::waitFor(picking.pickMultipleFromGallery(0)),
              (MultiImagePickResult{.paths = {}, .errorKey = ImagePickerService::pickFailedKey()}));
    EXPECT_EQ(QCoro::waitFor(picking.pickFromGallery()).path, image);

    ImagePickerService cancelled(std::make_shared<FakeImagePicker>(std::nullopt));
    EXPECT_EQ(QCoro::waitFor(cancelled.pickFromGallery()), ImagePickResult{});
}

TEST(FileService, SavesUnderTheLastNameComponentAndNeverReplacesAFile)
{
    QTemporaryDir downloads;
    FileService files([&downloads] { return downloads.path(); });
    const auto save = [&files](const QString &name, const QByteArray &bytes) {
        return QCoro::waitFor(files.saveToDownloads(name, bytes));
    };

    EXPECT_EQ(save(QStringLiteral("   "), "x"), downloads.filePath(QStringLiteral("download.bin")));
    // Only "invoice.pdf" is kept of the given path, so the file lands in the downloads directory
    // and not two levels up.
    EXPECT_EQ(save(QStringLiteral("../../etc/invoice.pdf"), "first"),
              downloads.filePath(QStringLiteral("invoice.pdf")));
    // The name is taken by now, so a number goes in before the extension; reading both files below
    // proves that the first kept its bytes.
    const QString second = save(QStringLiteral("invoice.pdf"), "second");
    EXPECT_EQ(second, downloads.filePath(QStringLiteral("invoice (1).pdf")));

    QFile first(downloads.filePath(QStringLiteral("invoice.pdf")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), QByteArray("first"));
    QFile copy(second);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("second"));
}
