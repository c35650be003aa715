/*
 * Decodes printer bytes once in setBytes() and keeps the document, so that measuring and painting
 * reuse it. Bytes, columns and the item's width all affect the layout and go through
 * updateImplicitHeight(); the style setters only ask for a repaint. EscPosPaper gets the same
 * document, columns and width for the height and for the drawing, which keeps the two in step.
 * paperImage() uses none of this state.
 */
#include "features/receipt_settings/presentation/preview/receipt_paper_item.h"

#include "core/services/printer/escpos_decoder.h"

ReceiptPaperItem::ReceiptPaperItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The text is scaled to the width, so a resize changes the height as well.
    connect(this, &QQuickItem::widthChanged, this, &ReceiptPaperItem::updateImplicitHeight);
}

bool ReceiptPaperItem::isDivider(const QString &text)
{
    return EscPosPaper::isDivider(text);
}

qreal ReceiptPaperItem::documentHeight(const EscPosDocument &document, int columns, qreal width)
{
    return EscPosPaper::height(document, columns, width);
}

QImage ReceiptPaperItem::paperImage(const QByteArray &bytes, int columns)
{
    constexpr int dotsPerColumn = 12;
    try {
        // With 32 columns the image is 32 * 12 = 384 pixels wide.
        return EscPosPaper::image(bytes, columns, columns * dotsPerColumn);
    } catch (const EscPosDecodeError &error) {
        qWarning("[ReceiptPaperItem] unreadable printer bytes: %s", error.what());
        // A null image tells the caller that the bytes could not be decoded.
        return {};
    }
}

void ReceiptPaperItem::updateImplicitHeight()
{
    setImplicitHeight(documentHeight(m_document, m_columns, width()));
    // Needed besides the height: new bytes may take the same height and still have to be drawn.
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
    // Comes last because textLines shares this signal and reads the new document.
    emit bytesChanged();
}

void ReceiptPaperItem::setColumns(int columns)
{
    // Zero or a negative count leaves the last count in place, without a signal.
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
    EscPosPaper::paint(*painter, m_document, m_columns, width(),
                       {.ink = m_ink,
                        .accent = m_accent,
                        .accentTitleAndTotal = m_accentTitleAndTotal,
                        .dashedDividers = m_dashedDividers});
}
