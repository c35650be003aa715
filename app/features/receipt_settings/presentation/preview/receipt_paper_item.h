#pragma once

#include "core/services/printer/escpos_decoder.h"
#include "core/theme/app_colors.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// Draws printer bytes as the paper would show them: each decoded text line in a fixed-width
// font with its alignment, emphasis and character size, images (the logo, lines in scripts the
// printer has no characters for) and Code 39 barcodes, scaled so that a line of `columns`
// characters fills the item's width. The template only tints the title and total and chooses
// how dividers look; the content is the printer's.
class ReceiptPaperItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QByteArray bytes READ bytes WRITE setBytes NOTIFY bytesChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(QColor ink READ ink WRITE setInk NOTIFY styleChanged)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY styleChanged)
    // The title and the total in the accent colour.
    Q_PROPERTY(bool accentTitleAndTotal READ accentTitleAndTotal WRITE setAccentTitleAndTotal NOTIFY
                   styleChanged)
    // Dividers as the printed dashes; otherwise as thin rules.
    Q_PROPERTY(bool dashedDividers READ dashedDividers WRITE setDashedDividers NOTIFY styleChanged)
    // The text lines as decoded, for tests and accessibility.
    Q_PROPERTY(QStringList textLines READ textLines NOTIFY bytesChanged)

public:
    explicit ReceiptPaperItem(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    QByteArray bytes() const { return m_bytes; }
    void setBytes(const QByteArray &bytes);
    int columns() const { return m_columns; }
    void setColumns(int columns);
    QColor ink() const { return m_ink; }
    void setInk(const QColor &color);
    QColor accent() const { return m_accent; }
    void setAccent(const QColor &color);
    bool accentTitleAndTotal() const { return m_accentTitleAndTotal; }
    void setAccentTitleAndTotal(bool on);
    bool dashedDividers() const { return m_dashedDividers; }
    void setDashedDividers(bool on);
    QStringList textLines() const { return m_document.textLines(); }

    // The height the document takes at `width` pixels for `columns` characters a line.
    static qreal documentHeight(const EscPosDocument &document, int columns, qreal width);
    // A line of the printed divider ("- - - ...").
    static bool isDivider(const QString &text);
    // The paper as an image, one pixel a printer dot, black on white: what the bytes print on
    // paper `columns` characters of normal size wide.
    static QImage paperImage(const QByteArray &bytes, int columns);

signals:
    void bytesChanged();
    void columnsChanged();
    void styleChanged();

private:
    void updateImplicitHeight();

    QByteArray m_bytes;
    EscPosDocument m_document;
    int m_columns = 32;
    QColor m_ink = QColor::fromRgba(AppColors::receiptInk);
    QColor m_accent = QColor::fromRgba(AppColors::brandIndigo);
    bool m_accentTitleAndTotal = false;
    bool m_dashedDividers = true;
};
