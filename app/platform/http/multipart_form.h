#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>

class QHttpMultiPart;
class QObject;

// A multipart/form-data body as a value: text fields and files, in order. A network body can be
// sent only once; this description builds a fresh one for every send, so a copy of it is the
// body of a repeat.
class MultipartForm
{
public:
    struct Field
    {
        QString name;
        QString value;
        bool operator==(const Field &) const = default;
    };
    struct File
    {
        QString name;     // form field name
        QString fileName; // as the server sees it
        QByteArray contentType;
        QByteArray content; // the bytes, when given in memory
        QString path;       // a local file read at send time, when content is empty
        bool operator==(const File &) const = default;
    };

    void addField(const QString &name, const QString &value);
    void addFile(const QString &name, const QString &fileName, const QByteArray &content,
                 const QByteArray &contentType = QByteArrayLiteral("application/octet-stream"));
    void
    addFileFromPath(const QString &name, const QString &path, const QString &fileName = {},
                    const QByteArray &contentType = QByteArrayLiteral("application/octet-stream"));

    const QList<Field> &fields() const { return m_fields; }
    const QList<File> &files() const { return m_files; }
    bool operator==(const MultipartForm &) const = default;

    // A copy for a repeat: files given by path are read into memory now, so the repeat sends
    // what the first attempt sent. Throws std::runtime_error when a file cannot be read.
    MultipartForm cloneForRetry() const;

    // A new network body (owned by parent); throws std::runtime_error when a file cannot be
    // opened.
    QHttpMultiPart *build(QObject *parent) const;

private:
    QList<Field> m_fields;
    QList<File> m_files;
};

Q_DECLARE_METATYPE(MultipartForm)
