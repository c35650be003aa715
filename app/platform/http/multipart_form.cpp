/*
 * Holds a form as plain data and turns it into a QHttpMultiPart on demand. Whether a file's path
 * is empty decides where its bytes come from: build takes the content for an empty path and reads
 * from disk otherwise. cloneForRetry turns files of the second kind into the first, so its copy no
 * longer depends on the disk. A file that cannot be opened ends either call with
 * std::runtime_error.
 */
#include "platform/http/multipart_form.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <stdexcept>

namespace {
QString multipartQuoted(QString text)
{
    // Backslashes go first; otherwise the ones added in front of quotes would be doubled in turn.
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'"', QStringLiteral("\\\""));
    // A line break would end the header line early, so it becomes a space.
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return u'"' + text + u'"';
}

std::runtime_error multipartFileError(const QString &path, const QString &reason)
{
    return std::runtime_error(
        QStringLiteral("Cannot read the file %1 for the form: %2").arg(path, reason).toStdString());
}
} // namespace

void MultipartForm::addField(const QString &name, const QString &value)
{
    m_fields.append({name, value});
}

void MultipartForm::addFile(const QString &name, const QString &fileName, const QByteArray &content,
                            const QByteArray &contentType)
{
    m_files.append({.name = name,
                    .fileName = fileName,
                    .contentType = contentType,
                    .content = content,
                    .path = {}});
}

void MultipartForm::addFileFromPath(const QString &name, const QString &path,
                                    const QString &fileName, const QByteArray &contentType)
{
    // The file is not opened here; without a given name, "/tmp/a.png" is sent as "a.png".
    m_files.append({.name = name,
                    .fileName = fileName.isEmpty() ? QFileInfo(path).fileName() : fileName,
                    .contentType = contentType,
                    .content = {},
                    .path = path});
}

MultipartForm MultipartForm::cloneForRetry() const
{
    MultipartForm copy = *this;
    for (File &file : copy.m_files) {
        if (file.path.isEmpty())
            continue;
        QFile source(file.path);
        if (!source.open(QIODevice::ReadOnly))
            throw multipartFileError(file.path, source.errorString());
        file.content = source.readAll();
        // Clearing the path makes build use the content, even when the file was empty.
        file.path.clear();
    }
    return copy;
}

QHttpMultiPart *MultipartForm::build(QObject *parent) const
{
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType, parent);
    try {
        for (const Field &field : m_fields) {
            QHttpPart part;
            part.setRawHeader("Content-Disposition", QByteArrayLiteral("form-data; name=") +
                                                         multipartQuoted(field.name).toUtf8());
            part.setBody(field.value.toUtf8());
            multiPart->append(part);
        }
        for (const File &file : m_files) {
            QHttpPart part;
            part.setRawHeader("Content-Disposition", QByteArrayLiteral("form-data; name=") +
                                                         multipartQuoted(file.name).toUtf8() +
                                                         QByteArrayLiteral("; filename=") +
                                                         multipartQuoted(file.fileName).toUtf8());
            part.setRawHeader("Content-Type", file.contentType);
            if (file.path.isEmpty()) {
                part.setBody(file.content);
            } else {
                // The part does not own its device, which must stay open while the body is sent;
                // as a child of multiPart it lives as long as the form does.
                auto *device = new QFile(file.path, multiPart);
                if (!device->open(QIODevice::ReadOnly))
                    throw multipartFileError(file.path, device->errorString());
                part.setBodyDevice(device);
            }
            multiPart->append(part);
        }
    } catch (...) {
        // With a parent, the unfinished form is left to that parent; without one, nothing else
        // would free it and the files it owns.
        if (!parent)
            delete multiPart;
        throw;
    }
    return multiPart;
}
