/*
 * Saves bytes under a file name that is still free and opens files through the desktop.
 * saveToDownloads reduces the wanted name to its last component, asks the resolver for the folder
 * on each call, then tries numbered names until it can create one. The content is written through
 * QSaveFile, so a failed write leaves no partial file under the final name.
 */
#include "core/services/file_service.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace file_service_detail {
// "report.pdf", 2 gives "report (2).pdf".
QString numberedName(const QString &name, int number)
{
    if (number == 0)
        return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString suffix = QStringLiteral(" (%1)").arg(number);
    // A leading dot is no extension: ".env" with 1 gives ".env (1)". Only the last dot counts, so
    // "a.tar.gz" gives "a.tar (1).gz".
    if (dot <= 0)
        return name + suffix;
    return name.left(dot) + suffix + name.mid(dot);
}
} // namespace file_service_detail

FileService::FileService(FolderResolver folder)
    : m_folder(folder ? std::move(folder) : FolderResolver(&resolveSaveDirectory))
{
}

QCoro::Task<QString> FileService::saveToDownloads(QString fileName, QByteArray bytes)
{
    const QString name = safeFileName(fileName);
    const QString folder = m_folder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw FileSaveError("no folder to save into");
    const QDir dir(folder);
    for (int number = 0; number < 10000; ++number) {
        const QString path = dir.filePath(file_service_detail::numberedName(name, number));
        // Claim the name first, so a file that appears meanwhile is never overwritten.
        QFile claim(path);
        if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A taken name moves on to the next number; if nothing exists there, the folder itself
            // refuses the file and further numbers would not help.
            if (QFileInfo::exists(path))
                continue;
            throw FileSaveError(claim.errorString().toStdString());
        }
        // The empty file stays behind to hold the name until commit replaces it with the finished
        // one.
        claim.close();
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
            !file.commit()) {
            const QString error = file.errorString();
            // Removes the empty placeholder, which would otherwise remain as a zero-byte download
            // and use up the name.
            QFile::remove(path);
            throw FileSaveError(error.toStdString());
        }
        co_return path;
    }
    throw FileSaveError("no free file name");
}

void FileService::openFile(const QString &path)
{
    if (path.isEmpty())
        return;
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString FileService::safeFileName(const QString &fileName)
{
    QString name = fileName;
    // Backslashes count as separators on every platform, so "C:\docs\bill.pdf" gives "bill.pdf"
    // and the result cannot point outside the chosen folder.
    name.replace(u'\\', u'/');
    name = name.section(u'/', -1).trimmed();
    if (name.isEmpty() || name == u"." || name == u"..")
        return QStringLiteral("download.bin");
    return name;
}

QString FileService::resolveSaveDirectory()
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (!downloads.isEmpty())
        return downloads;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
