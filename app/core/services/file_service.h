#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <stdexcept>

// Saves bytes as a file in the user's downloads folder and opens files with their default
// application.
class FileService
{
public:
    // Gives the folder to save into; by default the downloads folder, else the documents one.
    using FolderResolver = std::function<QString()>;
    explicit FileService(FolderResolver folder = {});

    // Writes the file and gives its full path. An existing file of that name is kept: the new
    // one gets " (1)", " (2)", ... before its extension. Throws FileSaveError.
    QCoro::Task<QString> saveToDownloads(QString fileName, QByteArray bytes);
    // Opens the file with the application the system associates with it; "" does nothing.
    void openFile(const QString &path);

    // The last path component, trimmed; "download.bin" when that is empty.
    static QString safeFileName(const QString &fileName);
    static QString resolveSaveDirectory();

private:
    FolderResolver m_folder;
};

class FileSaveError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
