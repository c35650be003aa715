#include "catalogue/uploads.h"

#include "demo_store.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QUuid>
#include <QtEndian>

namespace UploadsDetail {

// Whether the bytes begin as a file of that type does.
bool beginsAs(const QByteArray &type, const QByteArray &data)
{
    if (type == "image/png")
        return data.startsWith("\x89PNG\r\n\x1a\n");
    if (type == "image/jpeg")
        return data.startsWith("\xff\xd8\xff");
    if (type == "image/webp")
        return data.startsWith("RIFF") && data.mid(8, 4) == "WEBP";
    if (type == "image/gif")
        return data.startsWith("GIF87a") || data.startsWith("GIF89a");
    return false;
}

// Whether the file reaches its end: a decoder fills in what a cut file lacks, so the end
// marker of the format is looked for too (a PNG's IEND chunk last, a JPEG's end of image after
// its last scan, a GIF's trailer, a WebP's container as long as it says).
bool isWhole(const QByteArray &type, const QByteArray &data)
{
    if (type == "image/png")
        return data.endsWith(QByteArrayLiteral("\0\0\0\0IEND\xae\x42\x60\x82"));
    if (type == "image/jpeg")
        return data.lastIndexOf("\xff\xd9") > data.lastIndexOf("\xff\xda");
    if (type == "image/gif")
        return data.endsWith(';');
    return data.size() >= 12 &&
           qFromLittleEndian<quint32>(data.constData() + 4) + 8 == quint32(data.size());
}

// Whether the bytes are a whole image of that type that decodes. Where this build has no
// decoder for the type (WebP without its image plugin), the container's checks stand alone.
bool decodesAs(const QByteArray &type, const QByteArray &data)
{
    if (!beginsAs(type, data) || !isWhole(type, data))
        return false;
    const QByteArray format = type.mid(type.indexOf('/') + 1);
    if (!QImageReader::supportedImageFormats().contains(format))
        return true;
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, format);
    reader.setDecideFormatFromContent(false);
    return !reader.read().isNull();
}

} // namespace UploadsDetail

UploadBatch::UploadBatch(const DemoStore &store)
    : m_folder(QDir(store.stateDir()).filePath(QStringLiteral("uploads")))
{
}

UploadBatch::~UploadBatch()
{
    if (m_kept)
        return;
    for (const QString &path : std::as_const(m_saved))
        QFile::remove(path);
}

std::optional<QString> UploadBatch::save(const MultipartBody::Part &file)
{
    static const QHash<QByteArray, QString> suffixes{{"image/jpeg", QStringLiteral("jpg")},
                                                     {"image/png", QStringLiteral("png")},
                                                     {"image/webp", QStringLiteral("webp")},
                                                     {"image/gif", QStringLiteral("gif")}};
    const QByteArray type = file.contentType.toLower();
    if (!suffixes.contains(type) || !UploadsDetail::decodesAs(type, file.data))
        return std::nullopt;
    if (!QDir(m_folder).exists() && !QDir().mkpath(m_folder))
        return std::nullopt;
    const QString name = QUuid::createUuid().toString(QUuid::Id128) + u'.' + suffixes.value(type);
    QSaveFile out(QDir(m_folder).filePath(name));
    if (!out.open(QIODevice::WriteOnly) || out.write(file.data) != file.data.size() ||
        !out.commit())
        return std::nullopt;
    m_saved.append(QDir(m_folder).filePath(name));
    return QStringLiteral("/uploads/") + name;
}

void UploadBatch::keep()
{
    m_kept = true;
}
