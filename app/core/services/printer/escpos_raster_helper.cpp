/*
 * Builds raster pictures and the bytes that print them, as static functions that share no state.
 * The printer name and paper choose a width, renderTextPage draws lines at the width it is given,
 * and appendRasterImage packs a picture into one bit a pixel at the end of the caller's buffer.
 */
#include "core/services/printer/escpos_raster_helper.h"

#include "core/services/printer/raster_text_font.h"

#include <QPainter>

namespace {
bool namesRasterPrinter(const QString &printerName)
{
    // Upper-casing makes the match ignore case, so the names compared here must be in capitals.
    const QString upper = printerName.toUpper();
    return upper.contains(u"LD0801") || upper.contains(u"POCKET");
}

constexpr int pageMargin = 24;
constexpr int lineSpacing = 12;
} // namespace

bool EscPosRasterHelper::shouldUseRaster(const QString &printerName)
{
    return namesRasterPrinter(printerName);
}

int EscPosRasterHelper::resolvePrintWidth(std::optional<ReceiptPaperWidth> paperWidth,
                                          const QString &printerName)
{
    // The name wins over the paper, so a pocket printer gets 576 whatever paper is set. Paper that
    // is not set compares unequal to mm80 and gives 384.
    if (namesRasterPrinter(printerName) || paperWidth == ReceiptPaperWidth::mm80)
        return 576;
    return 384;
}

int EscPosRasterHelper::resolveLabelPrintWidth(const QString &)
{
    return 384;
}

void EscPosRasterHelper::appendPocketPrinterWake(QByteArray &out)
{
    // The length is explicit here, and the decoder recognises the wake only if all 16 bytes match.
    out.append("\x10\xFF\xF1\x03", 4);
    out.append(12, '\0');
}

QImage EscPosRasterHelper::renderTextPage(const QStringList &lines, int width)
{
    const QFont font = RasterTextFont::font();
    const int lineHeight = RasterTextFont::lineHeight();
    const int step = lineHeight + lineSpacing;
    // Each line is given a full step, though an empty one uses half, so pages with empty lines end
    // in extra white.
    QImage page(width, step * static_cast<int>(lines.size()) + 2 * pageMargin,
                QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int ascent = RasterTextFont::ascent();
    int y = pageMargin;
    for (const QString &line : lines) {
        if (line.isEmpty()) {
            y += step / 2;
            continue;
        }
        // drawText places the baseline, so the ascent is added to the top of the line.
        painter.drawText(pageMargin, y + ascent, line);
        y += step;
    }
    return page;
}

void EscPosRasterHelper::appendRasterBitmap(QByteArray &out, const QImage &bitmap)
{
    appendRasterImage(out, bitmap, textDarkBelow);
    out.append('\n');
}

void EscPosRasterHelper::appendRasterImage(QByteArray &out, const QImage &bitmap, int darkBelow)
{
    const QImage image = bitmap.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    // Rounds up to whole bytes: 380 pixels need 48.
    const int bytesPerRow = (width + 7) / 8;
    out.append("\x1D\x76\x30\x00", 4);
    out.append(static_cast<char>(bytesPerRow % 256));
    out.append(static_cast<char>(bytesPerRow / 256));
    out.append(static_cast<char>(height % 256));
    out.append(static_cast<char>(height / 256));
    // Comparing sums avoids a division that would round: for 200 the limit is 600, so a sum of 599
    // prints and 600 does not.
    const int darkSum = 3 * darkBelow;
    qsizetype offset = out.size();
    // New bytes start as zero, which is white, so the loop sets bits for dark pixels only. The
    // data pointer is taken afterwards because resizing may move the buffer.
    out.resize(offset + qsizetype(bytesPerRow) * height, '\0');
    char *data = out.data();
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = row[x];
            if (qAlpha(pixel) > 30 && qRed(pixel) + qGreen(pixel) + qBlue(pixel) < darkSum)
                data[offset + x / 8] = static_cast<char>(data[offset + x / 8] | (0x80 >> (x % 8)));
        }
        offset += bytesPerRow;
    }
}
