/*
 * Scales the logo resource to a width in dots and keeps the finished raster command, so later
 * receipts reuse the bytes.
 */
#include "core/services/printer/receipt_logo.h"

#include "core/services/printer/escpos_raster_helper.h"

#include <QHash>
#include <QImage>
#include <QMutex>

namespace {
QByteArray makeRasterCommand(int width)
{
    QImage logo(QStringLiteral(":/assets/logo.png"));
    if (logo.isNull())
        return {};
    if (logo.width() != width)
        logo = logo.scaledToWidth(width, Qt::SmoothTransformation);
    if (logo.isNull())
        return {};
    QByteArray command;
    EscPosRasterHelper::appendRasterImage(command, logo, EscPosRasterHelper::logoDarkBelow);
    command.append('\n');
    return command;
}
} // namespace

namespace ReceiptLogo {
QByteArray rasterCommand(int width)
{
    static QMutex mutex;
    static QHash<int, QByteArray> made;
    // Held while the image is made, so threads asking for the same width make it once. An empty
    // result is kept too, and a failed load is not tried again.
    const QMutexLocker locker(&mutex);
    auto found = made.constFind(width);
    if (found == made.constEnd())
        found = made.insert(width, makeRasterCommand(width));
    return *found;
}
} // namespace ReceiptLogo
