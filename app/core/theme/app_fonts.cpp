#include "core/theme/app_fonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QResource>

namespace {
Q_LOGGING_CATEGORY(lcAppFonts, "quillo.theme")

bool g_appFontsInstalled = false;

// A built-in font's bytes. Stored uncompressed, they are read in place from the program's
// resources: registering by file name would copy every font into memory, and again for each
// face opened.
QByteArray builtInFontData(const QString &path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                       resource.size());
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

namespace AppFonts {
QString family()
{
    return QStringLiteral("Inter");
}

QString devanagariFamily()
{
    return QStringLiteral("Noto Sans Devanagari");
}

QString iconFamily()
{
    return QStringLiteral("Material Icons");
}

QFont font(int pixelSize, int weight)
{
    QFont result;
    result.setFamilies({family(), devanagariFamily()});
    result.setPixelSize(pixelSize);
    result.setWeight(static_cast<QFont::Weight>(weight));
    return result;
}

void install()
{
    if (g_appFontsInstalled)
        return;
    g_appFontsInstalled = true;
    // Qt reads the system's fonts the first time its database is asked. Registered before that,
    // a built-in face gives way to a system copy of the same family and style (the font packages
    // install Inter and Noto), and Qt then maps that file once for each thread that draws text.
    // Registered after, the built-in faces win: read in place and shared by those threads.
    QFontDatabase::families();
    const QDir bundled(QStringLiteral(":/fonts"));
    const QStringList files = bundled.entryList(QDir::Files, QDir::Name);
    if (files.isEmpty())
        qCWarning(lcAppFonts, "[Theme] No built-in fonts found; system fonts are used");
    for (const QString &file : files) {
        if (QFontDatabase::addApplicationFontFromData(builtInFontData(bundled.filePath(file))) < 0)
            qCWarning(lcAppFonts, "[Theme] Could not load the font %s", qPrintable(file));
    }
    QFont defaultFont = font(14, QFont::Normal);
    QGuiApplication::setFont(defaultFont);
}
} // namespace AppFonts
