#pragma once

#include <QCoro/QCoroTask>
#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

// Shrinks local images to at most 1024 pixels on the longer side and re-encodes them as JPEG
// (quality 85) in the temporary folder before upload. Remote addresses pass through.
class ImageCompressionService
{
public:
    // The upload-ready form of each path, in order; missing local files are dropped.
    QCoro::Task<QStringList> compressImageFiles(QStringList paths);
    // A new JPEG's path; the path unchanged when it is remote, cannot be decoded or the work
    // fails; none when no file exists there.
    QCoro::Task<std::optional<QString>> compressImageFile(QString path);

    // What a picked local file holds: an image that can be decoded, something that is no image
    // (or a damaged one), or an image whose pixels would pass the decoder's memory limit.
    enum class FileCheck { image, notAnImage, tooLarge };
    static FileCheck checkImageFile(const QString &path);

    static bool isRemoteUrl(const QString &path);
    static QImage resize(const QImage &image);

    static constexpr int maxDimension = 1024;
    static constexpr int jpegQuality = 85;

private:
    static QString writeJpeg(const QImage &image);
};
