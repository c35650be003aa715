#pragma once

#include "core/services/printer/receipt_layout.h"

#include <QByteArray>
#include <QImage>
#include <QStringList>
#include <optional>

// Bitmaps for printers driven by raster images ("pocket" printers), and the ESC/POS raster
// command that carries any bitmap.
class EscPosRasterHelper
{
public:
    // True when the upper-cased name holds "LD0801" or "POCKET".
    static bool shouldUseRaster(const QString &printerName);
    // 576 dots for raster printers and 80 mm paper, else 384.
    static int resolvePrintWidth(std::optional<ReceiptPaperWidth> paperWidth,
                                 const QString &printerName);
    // Labels are always 384 dots wide.
    static int resolveLabelPrintWidth(const QString &printerName);

    // The 16 bytes that wake a pocket printer; callers follow them with 1B 40.
    static void appendPocketPrinterWake(QByteArray &out);

    // The lines in the raster text font, 24 dots from the left and top; an empty line adds half
    // a line of space. Lines are neither wrapped nor clipped.
    static QImage renderTextPage(const QStringList &lines, int width);
    // The raster command of the bitmap (mean colour below 200 prints black), then a line feed.
    static void appendRasterBitmap(QByteArray &out, const QImage &bitmap);

    // The raster command alone: 1D 76 30 00, the size, then one bit a pixel, rows from the top,
    // the leftmost pixel in the highest bit, the width padded with white to a multiple of 8. A
    // pixel prints black when its alpha is above 30 and the mean of its colour is below
    // darkBelow.
    static void appendRasterImage(QByteArray &out, const QImage &bitmap, int darkBelow);

    static constexpr int textDarkBelow = 200;
    static constexpr int logoDarkBelow = 240;
};
