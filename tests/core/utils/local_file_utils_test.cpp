/*
 * Checks the local file helpers against a real temporary folder, which is removed with its
 * contents when the QTemporaryDir goes out of scope: one tells whether a path is an existing file,
 * the other turns a path into a URL.
 */
#include "core/utils/local_file_utils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(LocalFileUtils, OnlyAnExistingRegularFileCounts)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("photo 1.jpg"));
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("jpeg");
    file.close();

    EXPECT_TRUE(LocalFileUtils::isLocalFileExists(picture));
    // A folder exists too, but it doesn't count as a file.
    EXPECT_FALSE(LocalFileUtils::isLocalFileExists(folder.path()));
    EXPECT_FALSE(LocalFileUtils::isLocalFileExists(folder.filePath(QStringLiteral("gone.jpg"))));
    EXPECT_FALSE(LocalFileUtils::isLocalFileExists(QString()));
    EXPECT_FALSE(LocalFileUtils::isLocalFileExists(QStringLiteral("https://cdn.example.in/a.png")));
}

TEST(LocalFileUtils, ImageSourceIsAFileAddressOfThePath)
{
    // The file need not exist, as only the conversion is tested; the space in its name has to
    // survive the way to a URL and back.
    const QString path = QDir::temp().filePath(QStringLiteral("photo 1.jpg"));
    const QUrl source = LocalFileUtils::getLocalFileImage(path);
    EXPECT_TRUE(source.isLocalFile());
    EXPECT_EQ(source.toLocalFile(), path);
}
