/*
 * Prepares picked images for upload. compressImageFiles handles the paths one after another
 * through compressImageFile, which reads the file into memory, decodes it, scales it with resize
 * and hands it to writeJpeg for a new temporary file. A failure along the way falls back to the
 * original path, so compression problems do not stop an upload. checkImageFile stands apart and
 * judges a file before it is decoded. The source file is only read.
 */
#include "core/services/image_compression_service.h"

#include "platform/async/uncaught_errors.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QPainter>
#include <QStandardPaths>
#include <chrono>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcImageCompression, "app.services.imagecompression")

namespace image_compression_detail {
// JPEG has no transparency: transparent parts become white instead of black.
QImage flattened(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}
} // namespace image_compression_detail

QCoro::Task<QStringList> ImageCompressionService::compressImageFiles(QStringList paths)
{
    QStringList result;
    for (const QString &path : paths) {
        if (isRemoteUrl(path)) {
            result << path;
            continue;
        }
        const std::optional<QString> compressed = co_await compressImageFile(path);
        // No value means there is no such file, so the result can be shorter than the input and
        // positions need not match.
        if (compressed)
            result << *compressed;
    }
    co_return result;
}

QCoro::Task<std::optional<QString>> ImageCompressionService::compressImageFile(QString path)
{
    if (isRemoteUrl(path))
        co_return path;
    std::optional<QString> result = path;
    try {
        QFile file(path);
        if (!QFileInfo(path).isFile())
            co_return std::nullopt;
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(file.errorString().toStdString());
        QByteArray bytes = file.readAll();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // The content decides the format, so a PNG named "photo.jpg" still decodes.
        reader.setDecideFormatFromContent(true);
        // Applies the orientation stored in the file while decoding. The new JPEG is written from
        // pixels alone, so a photo taken sideways would otherwise lose its rotation.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        // What cannot be decoded goes on unchanged instead of being dropped.
        if (image.isNull())
            co_return path;
        result = writeJpeg(resize(image));
    } catch (...) {
        qCDebug(lcImageCompression).noquote()
            << QStringLiteral("Image compression failed: ") +
                   UncaughtErrors::describe(std::current_exception())
            << QStringLiteral("\n") + UncaughtErrors::currentStackTrace();
        result = path;
    }
    co_return result;
}

// Asks the reader for format and size without decoding the pixels, so even a huge picture is cheap
// to check. A missing file also counts as notAnImage.
ImageCompressionService::FileCheck ImageCompressionService::checkImageFile(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return FileCheck::notAnImage;
    const QSize size = reader.size();
    if (!size.isValid())
        return FileCheck::notAnImage;
    // Four bytes a pixel once decoded; the reader refuses (with a warning) what passes its limit.
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    // A limit of 0 means no limit. The product is computed in 64 bits because large sizes overflow
    // an int: 30000 x 20000 pixels need 2,400,000,000 bytes.
    if (limitBytes > 0 && qint64(size.width()) * size.height() * 4 > limitBytes)
        return FileCheck::tooLarge;
    return FileCheck::image;
}

bool ImageCompressionService::isRemoteUrl(const QString &path)
{
    return path.startsWith(u"http://") || path.startsWith(u"https://");
}

QImage ImageCompressionService::resize(const QImage &image)
{
    // Small images are not enlarged, and one of exactly 1024 pixels is left alone.
    if (image.width() <= maxDimension && image.height() <= maxDimension)
        return image;
    // Scaling sets the longer side and the other follows in proportion: 3000 x 4000 becomes 768 x
    // 1024, and 4000 x 3000 becomes 1024 x 768.
    if (image.width() < image.height())
        return image.scaledToHeight(maxDimension, Qt::SmoothTransformation);
    return image.scaledToWidth(maxDimension, Qt::SmoothTransformation);
}

// Gives the path of a new file that nothing here deletes later; failures are thrown for
// compressImageFile to catch.
QString ImageCompressionService::writeJpeg(const QImage &image)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QDir().mkpath(folder);
    const qint64 micros = std::chrono::duration_cast<std::chrono::microseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    // Two images compressed within the same microsecond must not share a file.
    for (qint64 stamp = micros;; ++stamp) {
        QFile file(QDir(folder).filePath(QStringLiteral("product_%1.jpg").arg(stamp)));
        // NewOnly makes creating the file and checking for it one step. An existing name tries the
        // next stamp; any other refusal ends the loop, which would otherwise run on without end.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists())
                continue;
            throw std::runtime_error(file.errorString().toStdString());
        }
        QImageWriter writer(&file, "jpeg");
        writer.setQuality(jpegQuality);
        // The flush brings buffered write errors to light before the path is given out as
        // finished.
        if (!writer.write(image_compression_detail::flattened(image)) || !file.flush()) {
            const QString error = writer.errorString();
            // A half-written JPEG must not stay in the temporary folder.
            file.remove();
            throw std::runtime_error(error.toStdString());
        }
        file.close();
        return file.fileName();
    }
}
