#include "features/receipt_settings/presentation/preview/receipt_paper_item.h"

#include "core/services/printer/barcode_patterns.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>

namespace {
constexpr int dotsPerColumn = 12;
constexpr int dotsPerLine = 24;       // a line of normal characters
constexpr int barcodeHeightDots = 60; // GS h of the receipt's barcode
constexpr int doubleHeight = 0x10;    // ESC ! bits
constexpr int doubleWidth = 0x20;
const QColor dividerRule(0xE2, 0xE8, 0xF0);
const QColor dividerDashes(0x94, 0xA3, 0xB8);

qreal dotSize(int columns, qreal width)
{
    return width / (columns * dotsPerColumn);
}

qreal blockHeightDots(const EscPosBlock &block, qreal dot)
{
    switch (block.kind) {
    case EscPosBlock::Kind::text:
        return dotsPerLine * ((block.printMode & doubleHeight) ? 2 : 1);
    case EscPosBlock::Kind::image:
        return block.image.height();
    case EscPosBlock::Kind::barcode:
        return barcodeHeightDots + dotsPerLine;
    case EscPosBlock::Kind::qr:
        return 0; // receipts carry no QR code
    }
    Q_UNUSED(dot)
    return 0;
}

// Blank lines at the end feed the paper out of the printer; they are not part of the receipt.
qsizetype shownBlockCount(const EscPosDocument &document)
{
    qsizetype count = document.blocks.size();
    while (count > 0 && document.blocks[count - 1].kind == EscPosBlock::Kind::text &&
           document.blocks[count - 1].text.trimmed().isEmpty())
        --count;
    return count;
}

QFont paperFont(qreal characterWidth, bool bold)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(100);
    const qreal advance = QFontMetricsF(font).horizontalAdvance(u'M');
    font.setPixelSize(std::max(1, static_cast<int>(100 * characterWidth / advance)));
    font.setBold(bold);
    // Whole pixel sizes leave each character a little narrower than the printer's: spacing makes
    // up the rest, so a full line reaches the paper's right edge as printed images do.
    font.setLetterSpacing(QFont::AbsoluteSpacing,
                          characterWidth - QFontMetricsF(font).horizontalAdvance(u'M'));
    return font;
}
} // namespace

ReceiptPaperItem::ReceiptPaperItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &QQuickItem::widthChanged, this, &ReceiptPaperItem::updateImplicitHeight);
}

bool ReceiptPaperItem::isDivider(const QString &text)
{
    static const QRegularExpression dashes(QStringLiteral(R"(^\s*(-\s)+-?\s*$)"));
    return dashes.match(text).hasMatch();
}

qreal ReceiptPaperItem::documentHeight(const EscPosDocument &document, int columns, qreal width)
{
    const qreal dot = dotSize(columns, width);
    qreal dots = 0;
    const qsizetype shown = shownBlockCount(document);
    for (qsizetype i = 0; i < shown; ++i)
        dots += blockHeightDots(document.blocks[i], dot);
    return dots * dot;
}

QImage ReceiptPaperItem::paperImage(const QByteArray &bytes, int columns)
{
    ReceiptPaperItem paper;
    paper.setColumns(columns);
    paper.setInk(Qt::black);
    paper.setBytes(bytes);
    paper.setWidth(columns * dotsPerColumn);
    const int height = static_cast<int>(std::ceil(paper.implicitHeight()));
    QImage image(columns * dotsPerColumn, std::max(1, height), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paper.paint(&painter);
    return image;
}

void ReceiptPaperItem::updateImplicitHeight()
{
    setImplicitHeight(documentHeight(m_document, m_columns, width()));
    update();
}

void ReceiptPaperItem::setBytes(const QByteArray &bytes)
{
    if (bytes == m_bytes)
        return;
    m_bytes = bytes;
    try {
        m_document = bytes.isEmpty() ? EscPosDocument() : decodeEscPos(bytes);
    } catch (const EscPosDecodeError &error) {
        // Never from the client's own encoder; the slip then stays blank rather than wrong.
        qWarning("[ReceiptPaperItem] unreadable printer bytes: %s", error.what());
        m_document = EscPosDocument();
    }
    updateImplicitHeight();
    emit bytesChanged();
}

void ReceiptPaperItem::setColumns(int columns)
{
    if (columns == m_columns || columns <= 0)
        return;
    m_columns = columns;
    updateImplicitHeight();
    emit columnsChanged();
}

void ReceiptPaperItem::setInk(const QColor &color)
{
    if (color == m_ink)
        return;
    m_ink = color;
    update();
    emit styleChanged();
}

void ReceiptPaperItem::setAccent(const QColor &color)
{
    if (color == m_accent)
        return;
    m_accent = color;
    update();
    emit styleChanged();
}

void ReceiptPaperItem::setAccentTitleAndTotal(bool on)
{
    if (on == m_accentTitleAndTotal)
        return;
    m_accentTitleAndTotal = on;
    update();
    emit styleChanged();
}

void ReceiptPaperItem::setDashedDividers(bool on)
{
    if (on == m_dashedDividers)
        return;
    m_dashedDividers = on;
    update();
    emit styleChanged();
}

void ReceiptPaperItem::paint(QPainter *painter)
{
    const qreal dot = dotSize(m_columns, width());
    const qreal characterWidth = dot * dotsPerColumn;
    const QFont regular = paperFont(characterWidth, false);
    const QFont bold = paperFont(characterWidth, true);
    bool pastTitle = false;
    qreal y = 0;
    const qsizetype shown = shownBlockCount(m_document);
    for (qsizetype i = 0; i < shown; ++i) {
        const EscPosBlock &block = m_document.blocks[i];
        const qreal height = blockHeightDots(block, dot) * dot;
        if (block.kind == EscPosBlock::Kind::image) {
            const qreal imageWidth = block.image.width() * dot;
            const qreal x = block.centered ? (width() - imageWidth) / 2 : 0;
            painter->drawImage(QRectF(x, y, imageWidth, height), block.image);
        } else if (block.kind == EscPosBlock::Kind::barcode) {
            const QList<int> elements =
                BarcodePatterns::code39Elements(QString::fromLatin1(block.data));
            qreal total = 0;
            for (int element : elements)
                total += element * block.moduleWidth * dot;
            qreal x = (width() - total) / 2;
            bool bar = true;
            for (int element : elements) {
                const qreal elementWidth = element * block.moduleWidth * dot;
                if (bar)
                    painter->fillRect(QRectF(x, y, elementWidth, barcodeHeightDots * dot), m_ink);
                x += elementWidth;
                bar = !bar;
            }
            painter->setFont(regular);
            painter->setPen(m_ink);
            painter->drawText(QRectF(0, y + barcodeHeightDots * dot, width(), dotsPerLine * dot),
                              Qt::AlignHCenter | Qt::AlignVCenter, QString::fromLatin1(block.data));
        } else if (block.kind == EscPosBlock::Kind::text && isDivider(block.text) &&
                   !m_dashedDividers) {
            painter->setPen(QPen(dividerRule, std::max<qreal>(1, dot * 2)));
            painter->drawLine(QPointF(0, y + height / 2), QPointF(width(), y + height / 2));
        } else if (block.kind == EscPosBlock::Kind::text) {
            const bool tall = block.printMode & doubleHeight;
            const bool wide = block.printMode & doubleWidth;
            const bool divider = isDivider(block.text);
            // The shop's name: the bold tall lines the text starts with.
            const bool title = tall && block.bold && !pastTitle && !divider;
            pastTitle = pastTitle || !title;
            const bool total = block.text.startsWith(QStringLiteral("TOTAL"));
            if (divider)
                painter->setPen(dividerDashes);
            else
                painter->setPen(m_accentTitleAndTotal && (title || total) ? m_accent : m_ink);
            painter->setFont(block.bold && !divider ? bold : regular);
            const qreal scaleX = wide ? 2 : 1;
            const qreal scaleY = tall ? 2 : 1;
            const qreal textWidth = block.text.size() * characterWidth * scaleX;
            const qreal x = block.centered ? (width() - textWidth) / 2 : 0;
            painter->save();
            painter->translate(x, y);
            painter->scale(scaleX, scaleY);
            painter->drawText(QRectF(0, 0, textWidth / scaleX, height / scaleY),
                              Qt::AlignLeft | Qt::AlignVCenter, block.text);
            painter->restore();
        }
        y += height;
    }
}
