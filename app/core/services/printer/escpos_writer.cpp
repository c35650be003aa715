#include "core/services/printer/escpos_writer.h"

#include "core/services/printer/escpos_raster_helper.h"
#include "core/services/printer/raster_text_font.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTextBoundaryFinder>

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

bool EscPosWriter::isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

QByteArray EscPosWriter::encodeText(const QString &text)
{
    return isLatin1(text) ? text.toLatin1() : text.toUtf8();
}

void EscPosWriter::text(const QString &text)
{
    if (isAscii(text)) {
        appendAscii(text);
        return;
    }
    const QStringList lines = text.split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString &line = lines[index];
        const bool last = index == lines.size() - 1;
        if (isAscii(line)) {
            appendAscii(last ? line : line + u'\n');
        } else {
            rasterLine(line, QString());
        }
    }
}

void EscPosWriter::row(const ReceiptTextLayout::Row &row)
{
    if (isAscii(row.left) && isAscii(row.right)) {
        appendAscii(row.joined() + u'\n');
        return;
    }
    rasterLine(row.left, row.right);
}

void EscPosWriter::appendAscii(const QString &text)
{
    if (text.isEmpty())
        return;
    m_bytes.append(text.toLatin1());
    m_lineOpen = !text.endsWith(u'\n');
}

namespace {
// Text broken at blanks into lines no wider than width pixels; a word wider than a line is
// broken between its characters (never inside one, so Devanagari clusters stay shaped).
QStringList wrapToWidth(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    QString line;
    const auto fits = [&](const QString &candidate) {
        return metrics.horizontalAdvance(candidate) <= width;
    };
    for (const QString &word : text.split(u' ')) {
        const QString joined = line.isEmpty() ? word : line + u' ' + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines.append(line);
        line = word;
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, line);
        while (!fits(line)) {
            qsizetype cut = 0;
            for (qsizetype next = graphemes.toNextBoundary(); next > 0 && fits(line.left(next));
                 next = graphemes.toNextBoundary())
                cut = next;
            if (cut == 0)
                cut = std::max<qsizetype>(1, graphemes.position());
            lines.append(line.left(cut));
            line = line.mid(cut);
            graphemes = QTextBoundaryFinder(QTextBoundaryFinder::Grapheme, line);
        }
    }
    if (!line.isEmpty() || lines.isEmpty())
        lines.append(line);
    return lines;
}
} // namespace

// The line drawn across the paper width: left text at the left edge (or centred when the
// alignment is centre and there is no right text), right text at the right edge of its last
// line. Left text too wide for the paper wraps onto further lines of the same image, and the
// right text moves below it when it does not fit beside the last of them.
void EscPosWriter::rasterLine(const QString &left, const QString &right)
{
    // An image prints below the text of an open line, never inside it.
    if (m_lineOpen)
        appendAscii(QStringLiteral("\n"));
    const int widthFactor = m_size == CharacterSize::big ? 2 : 1;
    const int heightFactor = m_size == CharacterSize::normal ? 1 : 2;
    const int width = m_columns * dotsPerColumn;
    const int drawnWidth = width / widthFactor;
    const int lineHeight = RasterTextFont::lineHeight() + 2 * rasterLinePadding;
    const QFont font = RasterTextFont::font(m_bold);
    const QFontMetrics metrics(font);
    const int rightWidth = metrics.horizontalAdvance(right);
    constexpr int gap = 8;

    QStringList lines = wrapToWidth(left, metrics, drawnWidth);
    const bool rightBesideLast =
        right.isEmpty() || metrics.horizontalAdvance(lines.last()) + gap + rightWidth <= drawnWidth;
    if (!rightBesideLast)
        lines.append(QString());

    QImage image(drawnWidth, lineHeight * static_cast<int>(lines.size()), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        for (qsizetype index = 0; index < lines.size(); ++index) {
            const QString &line = lines[index];
            const int baseline =
                static_cast<int>(index) * lineHeight + rasterLinePadding + RasterTextFont::ascent();
            int x = 0;
            if (right.isEmpty() && m_alignment == Alignment::center)
                x = std::max(0, (drawnWidth - metrics.horizontalAdvance(line)) / 2);
            painter.drawText(x, baseline, line);
            if (!right.isEmpty() && index == lines.size() - 1)
                painter.drawText(drawnWidth - rightWidth, baseline, right);
        }
    }
    if (widthFactor != 1 || heightFactor != 1)
        image = image.scaled(width, image.height() * heightFactor, Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
    // The image spans the paper width, so the printer's alignment does not move it.
    EscPosRasterHelper::appendRasterImage(m_bytes, image, EscPosRasterHelper::textDarkBelow);
}
