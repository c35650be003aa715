#include "zbar_reader.h"

#include "platform/testing/test_wait.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

QString printerTestOutputDir()
{
    const QString dir = QDir::temp().filePath(QStringLiteral("quillo-printer-tests"));
    QDir().mkpath(dir);
    return dir;
}

QStringList zbarRead(const QImage &image, const QString &name)
{
    const QString file = QDir(printerTestOutputDir()).filePath(name + QStringLiteral(".png"));
    if (!image.save(file))
        return {QStringLiteral("could not write ") + file};
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), file});
    if (!zbar.waitForFinished(TestWait::budgetMs()))
        return {QStringLiteral("zbarimg did not run: ") + zbar.errorString()};
    return QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}
