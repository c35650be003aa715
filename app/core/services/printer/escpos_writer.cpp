#include "core/services/printer/escpos_writer.h"

#include "core/services/printer/escpos_raster_helper.h"
#include "core/services/printer/raster_text_font.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

namespace {
constexpr int dotsPerColumn = 12;
constexpr int rasterLinePadding = 2;
} // namespace

EscPosWriter::EscPosWriter(int columns)
    : m_columns(columns)
{
    m_bytes.reserve(2048);
}

void EscPosWriter::raw(QByteArrayView bytes)
{
    m_bytes.append(bytes);
}

void EscPosWriter::initialize()
{
    raw(literalBytes("\x1B\x40"));
}

void EscPosWriter::align(Alignment alignment)
{
    m_alignment = alignment;
    raw(alignment == Alignment::center ? literalBytes("\x1B\x61\x01")
                                       : literalBytes("\x1B\x61\x00"));
}

void EscPosWriter::bold(bool on)
{
    m_bold = on;
    raw(on ? literalBytes("\x1B\x45\x01") : literalBytes("\x1B\x45\x00"));
}

void EscPosWriter::characterSize(CharacterSize size)
{
    m_size = size;
    switch (size) {
    case CharacterSize::normal:
        raw(literalBytes("\x1B\x21\x00"));
        break;
    case CharacterSize::tall:
        raw(literalBytes("\x1B\x21\x10"));
        break;
    case CharacterSize::big:
        raw(literalBytes("\x1B\x21\x30"));
        break;
    }
}

bool EscPosWriter::isLatin1(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
}

QByteArray EscPosWriter::encodeText(const QString &text)
{
    return isLatin1(text) ? text.toLatin1() : text.toUtf8();
}

void EscPosWriter::text(const QString &text)
{
    if (isLatin1(text)) {
        appendLatin1(text);
        return;
    }
    const QStringList lines = text.split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString &line = lines[index];
        const bool last = index == lines.size() - 1;
        if (isLatin1(line)) {
            appendLatin1(last ? line : line + u'\n');
        } else {
            rasterLine(line, QString());
        }
    }
}

void EscPosWriter::row(const ReceiptTextLayout::Row &row)
{
    if (isLatin1(row.left) && isLatin1(row.right)) {
        appendLatin1(row.joined() + u'\n');
        return;
    }
    rasterLine(row.left, row.right);
}

void EscPosWriter::appendLatin1(const QString &text)
{
    if (text.isEmpty())
        return;
    m_bytes.append(text.toLatin1());
    m_lineOpen = !text.endsWith(u'\n');
}

// The line drawn across the paper width: left text at the left edge (or centred when the
// alignment is centre and there is no right text), right text at the right edge.
void EscPosWriter::rasterLine(const QString &left, const QString &right)
{
    // An image prints below the text of an open line, never inside it.
    if (m_lineOpen)
        appendLatin1(QStringLiteral("\n"));
    const int widthFactor = m_size == CharacterSize::big ? 2 : 1;
    const int heightFactor = m_size == CharacterSize::normal ? 1 : 2;
    const int width = m_columns * dotsPerColumn;
    const int drawnWidth = width / widthFactor;
    const int lineHeight = RasterTextFont::lineHeight() + 2 * rasterLinePadding;

    QImage line(drawnWidth, lineHeight, QImage::Format_ARGB32);
    line.fill(Qt::white);
    {
        QPainter painter(&line);
        const QFont font = RasterTextFont::font(m_bold);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QFontMetrics metrics(font);
        const int baseline = rasterLinePadding + RasterTextFont::ascent();
        const int rightWidth = metrics.horizontalAdvance(right);
        const int leftRoom = std::max(0, drawnWidth - rightWidth - (right.isEmpty() ? 0 : 8));
        const QString shownLeft = metrics.elidedText(left, Qt::ElideRight, leftRoom);
        int leftX = 0;
        if (right.isEmpty() && m_alignment == Alignment::center)
            leftX = std::max(0, (drawnWidth - metrics.horizontalAdvance(shownLeft)) / 2);
        painter.drawText(leftX, baseline, shownLeft);
        if (!right.isEmpty())
            painter.drawText(drawnWidth - rightWidth, baseline, right);
    }
    if (widthFactor != 1 || heightFactor != 1)
        line = line.scaled(width, lineHeight * heightFactor, Qt::IgnoreAspectRatio,
                           Qt::FastTransformation);
    // The image spans the paper width, so the printer's alignment does not move it.
    EscPosRasterHelper::appendRasterImage(m_bytes, line, EscPosRasterHelper::textDarkBelow);
}
