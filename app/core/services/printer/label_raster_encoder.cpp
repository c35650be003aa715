/*
 * Paints a label with QPainter on a white image whose layout depends on the symbology. A QR symbol
 * is sized first, because its side sets the label's height and the edge where the text at its left
 * is cut. Code 39 and EAN-13 labels have a fixed height, with the bars between the price and the
 * barcode's text. Text is drawn at the font's own size into a scratch image and then stretched,
 * and the same width calculation serves both drawing and centring.
 */
#include "core/services/printer/label_raster_encoder.h"

#include "core/services/printer/barcode_patterns.h"
#include "core/services/printer/qr_symbol.h"
#include "core/services/printer/raster_text_font.h"
#include "core/services/printer/receipt_text_layout.h"

#include <QPainter>
#include <QRegularExpression>
#include <array>
#include <cmath>
#include <numeric>

namespace {
constexpr int barsTop = 68;
// The label's 384 dots less a margin of 4 on either side; bars must fit in this span.
constexpr int barsSpan = 376;
constexpr int margin = 4;
constexpr int textHeight = 30;
// Bars end at 68 + 60 = 128 and the 30 dots of text below them at 158, which leaves 6 dots free.
constexpr int linearLabelHeight = 164;
constexpr int qrLabelMinimumHeight = 104;
constexpr int qrQuietModules = 4;
constexpr int qrLargestModule = 3;

// Narrow element widths tried for Code 39, widest first; a wide element is three narrow ones.
constexpr std::array code39NarrowWidths{3, 2, 1};
// An EAN-13 symbol has 95 modules, so it takes 285 dots and fits the 376 of the span without
// trying other widths.
constexpr int eanModuleWidth = 3;

int measureSourceTextWidth(const QString &text)
{
    // At least 1, because an image of zero width would be null and could not be painted on; the
    // upper bound limits the scratch image for very long text.
    return std::clamp(RasterTextFont::textWidth(text), 1, 9999);
}

// Draws the text 30 dots high with its top left at (x, y), cut at rightEdge.
void drawText(QPainter &painter, const QString &text, int x, int y, int rightEdge)
{
    if (text.isEmpty())
        return;
    const int sourceWidth = measureSourceTextWidth(text);
    QImage source(sourceWidth, RasterTextFont::lineHeight(), QImage::Format_ARGB32);
    source.fill(Qt::white);
    {
        // The inner block ends this painter before the image is read for scaling.
        QPainter sourcePainter(&source);
        sourcePainter.setFont(RasterTextFont::font());
        sourcePainter.setPen(Qt::black);
        // The y passed to drawText is the baseline, so the ascent puts the top of the text at the
        // image's top edge.
        sourcePainter.drawText(0, RasterTextFont::ascent(), text);
    }
    const QImage scaled = source.scaled(LabelRasterEncoder::measureTextWidth(text), textHeight,
                                        Qt::IgnoreAspectRatio, Qt::FastTransformation);
    painter.save();
    // The clip cuts text that would run into a QR symbol; restore() lifts it again so that later
    // drawing is not cut.
    painter.setClipRect(QRect(0, 0, std::max(0, rightEdge), painter.device()->height()));
    painter.drawImage(x, y, scaled);
    painter.restore();
}

void drawCenteredText(QPainter &painter, const QString &text, int centreX, int y)
{
    // Text wider than the label starts at 0 and loses its right end: a width of 500 would give 192
    // - 250 = -58.
    const int x = std::clamp(centreX - LabelRasterEncoder::measureTextWidth(text) / 2, 0,
                             LabelRasterEncoder::labelWidth - 1);
    drawText(painter, text, x, y, LabelRasterEncoder::labelWidth);
}

int centredStart(int totalWidth)
{
    // The margin is added after centring within the span: 285 dots start at (376 - 285) / 2 + 4 =
    // 49.
    return std::clamp((barsSpan - totalWidth) / 2, 0, barsSpan) + margin;
}

// Bars and spaces alternate, bar first; widths in narrow units times the narrow width.
bool drawCode39(QPainter &painter, const QString &value)
{
    const QList<int> elements = BarcodePatterns::code39Elements(value);
    const int units = std::accumulate(elements.begin(), elements.end(), 0);
    for (const int narrow : code39NarrowWidths) {
        // With 150 units, a narrow width of 3 needs 450 dots and is skipped; 2 needs 300 and is
        // drawn from x = 42. Above 376 units no width fits.
        if (units * narrow > barsSpan)
            continue;
        int x = centredStart(units * narrow);
        for (qsizetype index = 0; index < elements.size(); ++index) {
            const int width = elements[index] * narrow;
            if (index % 2 == 0)
                painter.fillRect(x, barsTop, width, LabelRasterEncoder::barsHeight, Qt::black);
            x += width;
        }
        return true;
    }
    return false;
}

void drawEan13(QPainter &painter, const QString &value)
{
    // Short values are padded with zeros on the left; a 13-digit value loses its last digit, which
    // the next line computes again.
    const QString twelve = value.rightJustified(12, u'0').left(12);
    const QString digits = twelve + QString::number(BarcodePatterns::ean13CheckDigit(twelve));
    const QString modules = BarcodePatterns::ean13Modules(digits);
    int x = centredStart(eanModuleWidth * static_cast<int>(modules.size()));
    for (const QChar module : modules) {
        if (module == u'1')
            painter.fillRect(x, barsTop, eanModuleWidth, LabelRasterEncoder::barsHeight, Qt::black);
        x += eanModuleWidth;
    }
}

struct QrPlacement
{
    QrSymbol symbol;
    int moduleWidth = 0;
    int side = 0; // with the quiet zone
};

// Chooses the largest module width, up to 3 dots, at which the symbol and its quiet zone fit 164
// dots. 21 modules become 29 with the quiet zone and take 87 dots at width 3; 57 become 65 and
// take 130 at width 2. From 157 modules on, the division gives 0 and there is no placement.
std::optional<QrPlacement> placeQr(const QString &value)
{
    std::optional<QrSymbol> symbol = QrSymbol::encode(value.toUtf8());
    if (!symbol)
        return std::nullopt;
    const int modulesWithQuietZone = symbol->size + 2 * qrQuietModules;
    const int moduleWidth = std::min(qrLargestModule, linearLabelHeight / modulesWithQuietZone);
    if (moduleWidth < 1)
        return std::nullopt;
    return QrPlacement{*std::move(symbol), moduleWidth, modulesWithQuietZone * moduleWidth};
}

void drawQr(QPainter &painter, const QrPlacement &placement, int left)
{
    // The four quiet modules stay white on the symbol's left and, by the same offset, above it.
    const int origin = left + qrQuietModules * placement.moduleWidth;
    const QrSymbol &symbol = placement.symbol;
    for (int y = 0; y < symbol.size; ++y) {
        for (int x = 0; x < symbol.size; ++x) {
            if (symbol.isDark(x, y))
                painter.fillRect(origin + x * placement.moduleWidth,
                                 qrQuietModules * placement.moduleWidth + y * placement.moduleWidth,
                                 placement.moduleWidth, placement.moduleWidth, Qt::black);
        }
    }
}

QImage whiteLabel(int height)
{
    QImage label(LabelRasterEncoder::labelWidth, height, QImage::Format_ARGB32);
    label.fill(Qt::white);
    return label;
}
} // namespace

int LabelRasterEncoder::measureTextWidth(const QString &text)
{
    return static_cast<int>(
        std::lround(measureSourceTextWidth(text) * double(textHeight) / RasterTextFont::pixelSize));
}

QString LabelRasterEncoder::compactPrice(const QString &mrpText)
{
    static const QRegularExpression mrpPrefix(QStringLiteral("^MRP:\\s*"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Trimming comes before the ".00" test, so trailing spaces cannot hide the decimals.
    QString price = QString(mrpText).remove(mrpPrefix).trimmed();
    if (price.endsWith(u".00"))
        price.chop(3);
    return price;
}

std::optional<QImage> LabelRasterEncoder::render(const LabelPrintJob &job)
{
    using ReceiptTextLayout::truncateWithPoint;
    const QString name = truncateWithPoint(job.name, 16);
    const QString price = truncateWithPoint(compactPrice(job.mrpText), 12);

    if (job.symbology == BarcodeLabelSymbology::qr) {
        const std::optional<QrPlacement> placement = placeQr(job.encodedValue);
        if (!placement)
            return std::nullopt;
        // A symbol of side 87 gets the minimum height of 104, which holds three text rows; one of
        // side 130 makes the label 130 high.
        QImage label = whiteLabel(std::max(qrLabelMinimumHeight, placement->side));
        QPainter painter(&label);
        // The symbol sits at the right edge, and its left side, quiet zone included, is the limit
        // for all three texts.
        const int symbolLeft = labelWidth - placement->side;
        drawText(painter, name, margin, margin, symbolLeft);
        drawText(painter, price, margin, 36, symbolLeft);
        drawText(painter, truncateWithPoint(job.barcode, 36), margin, barsTop, symbolLeft);
        drawQr(painter, *placement, symbolLeft);
        // The return takes the image while the painter still exists, so painting has to be ended
        // first.
        painter.end();
        return label;
    }

    QImage label = whiteLabel(linearLabelHeight);
    QPainter painter(&label);
    drawText(painter, name, margin, margin, labelWidth);
    drawText(painter, price, margin, 36, labelWidth);
    if (job.symbology == BarcodeLabelSymbology::code39) {
        // The name and price already drawn are discarded with the image, so the caller gets a
        // whole label or none.
        if (!drawCode39(painter, job.encodedValue))
            return std::nullopt;
    } else {
        drawEan13(painter, job.encodedValue);
    }
    drawCenteredText(painter, job.barcode, labelWidth / 2, barsTop + barsHeight);
    painter.end();
    return label;
}
