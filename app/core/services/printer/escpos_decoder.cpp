/*
 * Turns ESC/POS bytes into a document in one forward pass, then measures that document and draws
 * it. Reader hands out the bytes with bounds checks; Decoder keeps the style in force and the line
 * being gathered, and adds a block when a line ends or an image, barcode or QR code prints. A
 * style command therefore has to come before the end of the line it styles. EscPosPaper's height
 * and paint walk the same shown blocks with the same dot measures, so a picture sized by the first
 * fits what the second draws.
 */
#include "core/services/printer/escpos_decoder.h"

#include "core/services/printer/barcode_patterns.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>

namespace EscPosDecoding {
// Keeps m_position between 0 and the size of the bytes: next and take both check before they
// advance, so a read that throws leaves the position where it was. The bytes are held by reference
// and must outlive the reader.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }

    bool atEnd() const { return m_position >= m_bytes.size(); }
    quint8 next()
    {
        if (atEnd())
            throw EscPosDecodeError("the stream ends inside a command");
        return static_cast<quint8>(m_bytes.at(m_position++));
    }
    QByteArray take(qsizetype count)
    {
        if (m_position + count > m_bytes.size())
            throw EscPosDecodeError("the stream ends inside a command's data");
        const QByteArray part = m_bytes.mid(m_position, count);
        m_position += count;
        return part;
    }
    // Looks ahead without consuming; the caller takes the prefix itself once it matches. Slicing
    // is valid even at the end, where the rest is empty.
    bool startsWith(QByteArrayView prefix) const
    {
        return QByteArrayView(m_bytes).sliced(m_position).startsWith(prefix);
    }
    qsizetype position() const { return m_position; }

private:
    const QByteArray &m_bytes;
    qsizetype m_position = 0;
};

// Each command either changes state that later blocks copy or adds a block at once. One decoder
// serves one stream, because run fills m_document and never resets it.
class Decoder
{
public:
    explicit Decoder(const QByteArray &bytes)
        : m_reader(bytes)
    {
    }

    EscPosDocument run()
    {
        // The wake sequence is recognised at the very start only. It is taken whole because its
        // first byte, 0x10, would otherwise throw below as a control byte.
        static const QByteArray wake = QByteArray("\x10\xFF\xF1\x03", 4) + QByteArray(12, '\0');
        if (m_reader.startsWith(wake)) {
            m_reader.take(wake.size());
            m_document.startsWithWake = true;
        }
        // Bytes from 0x20 up are gathered as Latin-1, where byte and code point agree: 0xE9
        // becomes U+00E9. Text sent as UTF-8 thus comes out as one character per byte. Tab and
        // carriage return are among the control bytes that throw.
        while (!m_reader.atEnd()) {
            const quint8 byte = m_reader.next();
            if (byte == 0x1B)
                escape();
            else if (byte == 0x1D)
                groupSeparator();
            else if (byte == '\n')
                endLine();
            else if (byte == 0x00)
                continue; // NUL prints nothing (the link's heartbeat sends it)
            else if (byte < 0x20)
                throw EscPosDecodeError(QStringLiteral("control byte %1 at %2")
                                            .arg(byte, 2, 16, QLatin1Char('0'))
                                            .arg(m_reader.position() - 1)
                                            .toStdString());
            else
                m_line.append(QChar(static_cast<char16_t>(byte)));
        }
        // Text with no line feed after it still becomes a block, so the end of the stream loses
        // nothing.
        if (!m_line.isEmpty())
            endLine();
        return m_document;
    }

private:
    void escape()
    {
        const quint8 command = m_reader.next();
        switch (command) {
        case '@':
            ++m_document.initializeCount;
            m_bold = false;
            m_centered = false;
            m_printMode = 0;
            break;
        // The document knows two alignments: 1 is centred and any other value reads as left.
        case 'a':
            m_centered = m_reader.next() == 1;
            break;
        case 'E':
            m_bold = m_reader.next() == 1;
            break;
        case '!':
            m_printMode = m_reader.next();
            break;
        // Feeds add up over the whole stream and leave no block behind: ESC d 3 and ESC d 2 give
        // feedLines 5.
        case 'd':
            m_document.feedLines += m_reader.next();
            break;
        // The number of parameter bytes is unknown for such a command, so reading on could take
        // its data for text. Decoding stops instead.
        default:
            throw EscPosDecodeError(QStringLiteral("unknown command ESC %1")
                                        .arg(command, 2, 16, QLatin1Char('0'))
                                        .toStdString());
        }
    }

    void groupSeparator()
    {
        const quint8 command = m_reader.next();
        switch (command) {
        case 'V':
            m_reader.next();
            m_document.cut = true;
            break;
        // The value is dropped, but its byte must still be read: a height of 60 left in the stream
        // would print as "<".
        case 'h':
        case 'H':
            m_reader.next();
            break;
        // Stays in force until the next GS w; barcode copies it into each block it adds.
        case 'w':
            m_moduleWidth = m_reader.next();
            break;
        case 'k':
            barcode();
            break;
        case 'v':
            rasterImage();
            break;
        case '(':
            qrFunction();
            break;
        default:
            throw EscPosDecodeError(QStringLiteral("unknown command GS %1")
                                        .arg(command, 2, 16, QLatin1Char('0'))
                                        .toStdString());
        }
    }

    // Reads the form whose data runs up to a NUL. If the NUL is missing, next throws at the end of
    // the stream, before the block is added.
    void barcode()
    {
        flushPartialLine();
        EscPosBlock block{.kind = EscPosBlock::Kind::barcode, .centered = m_centered};
        block.barcodeSystem = m_reader.next();
        block.moduleWidth = m_moduleWidth;
        for (quint8 byte = m_reader.next(); byte != 0; byte = m_reader.next())
            block.data.append(static_cast<char>(byte));
        m_document.blocks.append(block);
    }

    void rasterImage()
    {
        // The two bytes after GS v are the character 0 and the mode byte 0, which is normal size.
        // Other modes are refused rather than drawn at the wrong scale.
        if (m_reader.next() != '0' || m_reader.next() != 0)
            throw EscPosDecodeError("unsupported raster mode");
        const int bytesPerRow = m_reader.next() + 256 * m_reader.next();
        const int height = m_reader.next() + 256 * m_reader.next();
        // The product is computed as qsizetype because two 16-bit sizes can multiply past the
        // range of int. A size larger than the data left throws here, before an image is
        // allocated.
        const QByteArray bits = m_reader.take(qsizetype(bytesPerRow) * height);
        // The width comes back in whole bytes, so an image sent 380 dots wide fills 48 bytes a row
        // and reads as 384 dots, the last 4 white.
        QImage image(bytesPerRow * 8, height, QImage::Format_Grayscale8);
        image.fill(255);
        for (int y = 0; y < height; ++y) {
            uchar *row = image.scanLine(y);
            for (int x = 0; x < bytesPerRow * 8; ++x) {
                // The highest bit is the leftmost dot: x = 10 looks in byte 1 of the row with mask
                // 0x80 >> 2, which is 0x20.
                const auto byte = static_cast<quint8>(bits.at(y * bytesPerRow + x / 8));
                if (byte & (0x80 >> (x % 8)))
                    row[x] = 0;
            }
        }
        // Text gathered before the image goes in first, so the blocks stay in the order they
        // appear on paper.
        flushPartialLine();
        m_document.blocks.append(
            EscPosBlock{.kind = EscPosBlock::Kind::image, .centered = m_centered, .image = image});
    }

    // A QR code takes several calls: C sets the module size and P stores the data, neither adding
    // a block, then Q adds one from what is stored. The data stays stored, so a second Q repeats
    // the same code.
    void qrFunction()
    {
        if (m_reader.next() != 'k')
            throw EscPosDecodeError("unsupported GS ( function");
        const int length = m_reader.next() + 256 * m_reader.next();
        const QByteArray parameters = m_reader.take(length);
        if (parameters.size() < 2 || parameters.at(0) != '1')
            throw EscPosDecodeError("unsupported QR function");
        switch (parameters.at(1)) {
        case 'C':
            m_qrModuleSize = static_cast<quint8>(parameters.at(2));
            break;
        // The data starts after three leading bytes, the two checked here and one more: "1P0HELLO"
        // stores "HELLO".
        case 'P':
            m_qrData = parameters.mid(3);
            break;
        case 'Q':
            flushPartialLine();
            m_document.blocks.append(EscPosBlock{.kind = EscPosBlock::Kind::qr,
                                                 .centered = m_centered,
                                                 .moduleWidth = m_qrModuleSize,
                                                 .data = m_qrData});
            break;
        default:
            break; // model and error correction level
        }
    }

    // Run before a block that is not text. An empty line is skipped here, whereas a line feed in
    // run adds a block even for an empty line, which is how blank lines reach the document.
    void flushPartialLine()
    {
        if (!m_line.isEmpty())
            endLine();
    }

    // The whole line gets the style in force when it ends, since a text block holds a single
    // style.
    void endLine()
    {
        m_document.blocks.append(EscPosBlock{.kind = EscPosBlock::Kind::text,
                                             .text = m_line,
                                             .bold = m_bold,
                                             .centered = m_centered,
                                             .printMode = m_printMode});
        m_line.clear();
    }

    Reader m_reader;
    EscPosDocument m_document;
    QString m_line;
    bool m_bold = false;
    bool m_centered = false;
    int m_printMode = 0;
    int m_moduleWidth = 0;
    int m_qrModuleSize = 0;
    QByteArray m_qrData;
};
} // namespace EscPosDecoding

QStringList EscPosDocument::textLines() const
{
    QStringList lines;
    for (const EscPosBlock &block : blocks) {
        if (block.kind == EscPosBlock::Kind::text)
            lines.append(block.text);
    }
    return lines;
}

QList<QImage> EscPosDocument::images() const
{
    QList<QImage> result;
    for (const EscPosBlock &block : blocksOf(EscPosBlock::Kind::image))
        result.append(block.image);
    return result;
}

QList<EscPosBlock> EscPosDocument::blocksOf(EscPosBlock::Kind kind) const
{
    QList<EscPosBlock> result;
    for (const EscPosBlock &block : blocks) {
        if (block.kind == kind)
            result.append(block);
    }
    return result;
}

QString EscPosDocument::transcript() const
{
    constexpr int doubleHeight = 0x10; // ESC ! bits
    constexpr int doubleWidth = 0x20;
    // "centre bold big" is 15 characters and is padded to 17 so the bars line up. A longer style
    // is not cut; it pushes its bar to the right.
    constexpr int styleColumns = 17;
    QStringList lines;
    if (startsWithWake)
        lines.append(QStringLiteral("wake"));
    if (initializeCount > 0)
        lines.append(QStringLiteral("initialize x%1").arg(initializeCount));
    for (const EscPosBlock &block : blocks) {
        QStringList style{block.centered ? QStringLiteral("centre") : QStringLiteral("left")};
        if (block.kind == EscPosBlock::Kind::text) {
            if (block.bold)
                style.append(QStringLiteral("bold"));
            // Only the two size bits choose the word: 0x30 is big, 0x10 tall, 0x20 wide, and
            // normal size adds nothing.
            const int size = block.printMode & (doubleHeight | doubleWidth);
            if (size == (doubleHeight | doubleWidth))
                style.append(QStringLiteral("big"));
            else if (size == doubleHeight)
                style.append(QStringLiteral("tall"));
            else if (size == doubleWidth)
                style.append(QStringLiteral("wide"));
            // Remaining mode bits are shown in hex so that no style goes unseen: 0x38 reads "big
            // mode 0x08".
            if (const int other = block.printMode & ~(doubleHeight | doubleWidth))
                style.append(QStringLiteral("mode 0x%1").arg(other, 2, 16, QLatin1Char('0')));
        }
        lines.append(style.join(u' ').leftJustified(styleColumns) + u'|' +
                     describeEscPosBlock(block));
    }
    if (feedLines > 0)
        lines.append(QStringLiteral("feed %1").arg(feedLines));
    if (cut)
        lines.append(QStringLiteral("cut"));
    return lines.join(u'\n') + u'\n';
}

EscPosDocument decodeEscPos(const QByteArray &bytes)
{
    return EscPosDecoding::Decoder(bytes).run();
}

QString describeEscPosBlock(const EscPosBlock &block)
{
    switch (block.kind) {
    case EscPosBlock::Kind::text:
        return block.text;
    case EscPosBlock::Kind::image:
        return QStringLiteral("[image %1x%2]").arg(block.image.width()).arg(block.image.height());
    case EscPosBlock::Kind::barcode:
        // The data is filled in last, so a "%1" inside it is printed as it is and not taken for a
        // placeholder.
        return QStringLiteral("[barcode %1: %2]")
            .arg(block.barcodeSystem)
            .arg(QString::fromLatin1(block.data));
    case EscPosBlock::Kind::qr:
        return QStringLiteral("[QR: %1]").arg(QString::fromLatin1(block.data));
    }
    return {};
}

namespace EscPosPainting {
constexpr int dotsPerColumn = 12;
constexpr int dotsPerLine = 24;       // a line of normal characters
constexpr int barcodeHeightDots = 60; // GS h of the receipt's barcode
constexpr int doubleHeight = 0x10;    // ESC ! bits
constexpr int doubleWidth = 0x20;
const QColor dividerRule(0xE2, 0xE8, 0xF0);
const QColor dividerDashes(0x94, 0xA3, 0xB8);

// Pixels for one printer dot: 32 columns of 12 dots on a 384 pixel width give 1, on 192 pixels
// 0.5. The column count must not be zero.
qreal dotSize(int columns, qreal width)
{
    return width / (columns * dotsPerColumn);
}

// Heights are in dots and paint advances by them, so a change here must match what paint draws. A
// normal line is 24, a double-height one 48, and a barcode 60 for the bars plus 24 for the text
// below, 84 in all.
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
    // Stops at the first block from the end that has visible text or is not text, so blank lines
    // between printed blocks keep their height. An empty document gives 0.
    qsizetype count = document.blocks.size();
    while (count > 0 && document.blocks[count - 1].kind == EscPosBlock::Kind::text &&
           document.blocks[count - 1].text.trimmed().isEmpty())
        --count;
    return count;
}

QFont paperFont(qreal characterWidth, bool bold)
{
    // The advance is measured at 100 pixels and scaled down: if M is 60 wide and a character must
    // take 12, the size is 20. The floor of 1 is there because a pixel size must be positive. Bold
    // is set before the spacing is worked out, so both weights keep the same column width.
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
} // namespace EscPosPainting

bool EscPosPaper::isDivider(const QString &text)
{
    // Needs at least one dash followed by a blank: "- - -" matches, while "---" and a lone "-" do
    // not.
    static const QRegularExpression dashes(QStringLiteral(R"(^\s*(-\s)+-?\s*$)"));
    return dashes.match(text).hasMatch();
}

qreal EscPosPaper::height(const EscPosDocument &document, int columns, qreal width)
{
    const qreal dot = EscPosPainting::dotSize(columns, width);
    qreal dots = 0;
    const qsizetype shown = EscPosPainting::shownBlockCount(document);
    for (qsizetype i = 0; i < shown; ++i)
        dots += EscPosPainting::blockHeightDots(document.blocks[i], dot);
    return dots * dot;
}

QImage EscPosPaper::image(const QByteArray &bytes, int columns, int width)
{
    const EscPosDocument document = decodeEscPos(bytes);
    // Rounding up keeps a fractional last row, and the minimum of 1 gives an empty document an
    // image that can be painted on. Bytes that do not decode throw before this point.
    const int tall = static_cast<int>(std::ceil(height(document, columns, width)));
    QImage image(width, std::max(1, tall), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, document, columns, width, Style());
    return image;
}

void EscPosPaper::paint(QPainter &painter, const EscPosDocument &document, int columns, qreal width,
                        const Style &style)
{
    const qreal dot = EscPosPainting::dotSize(columns, width);
    const qreal characterWidth = dot * EscPosPainting::dotsPerColumn;
    const QFont regular = EscPosPainting::paperFont(characterWidth, false);
    const QFont bold = EscPosPainting::paperFont(characterWidth, true);
    bool pastTitle = false;
    qreal y = 0;
    const qsizetype shown = EscPosPainting::shownBlockCount(document);
    for (qsizetype i = 0; i < shown; ++i) {
        const EscPosBlock &block = document.blocks[i];
        const qreal height = EscPosPainting::blockHeightDots(block, dot) * dot;
        if (block.kind == EscPosBlock::Kind::image) {
            const qreal imageWidth = block.image.width() * dot;
            const qreal x = block.centered ? (width - imageWidth) / 2 : 0;
            painter.drawImage(QRectF(x, y, imageWidth, height), block.image);
        } else if (block.kind == EscPosBlock::Kind::barcode) {
            // The element widths alternate bar and space, starting with a bar. They are added up
            // first because the left edge that centres the code depends on the total; the second
            // pass then fills every other element.
            const QList<int> elements =
                BarcodePatterns::code39Elements(QString::fromLatin1(block.data));
            qreal total = 0;
            for (int element : elements)
                total += element * block.moduleWidth * dot;
            qreal x = (width - total) / 2;
            bool bar = true;
            for (int element : elements) {
                const qreal elementWidth = element * block.moduleWidth * dot;
                if (bar)
                    painter.fillRect(
                        QRectF(x, y, elementWidth, EscPosPainting::barcodeHeightDots * dot),
                        style.ink);
                x += elementWidth;
                bar = !bar;
            }
            painter.setFont(regular);
            painter.setPen(style.ink);
            painter.drawText(QRectF(0, y + EscPosPainting::barcodeHeightDots * dot, width,
                                    EscPosPainting::dotsPerLine * dot),
                             Qt::AlignHCenter | Qt::AlignVCenter, QString::fromLatin1(block.data));
        } else if (block.kind == EscPosBlock::Kind::text && isDivider(block.text) &&
                   !style.dashedDividers) {
            // Two dots thick, but at least one pixel, so the rule stays visible in a small
            // preview: at 0.25 pixels a dot it would be only half a pixel.
            painter.setPen(QPen(EscPosPainting::dividerRule, std::max<qreal>(1, dot * 2)));
            painter.drawLine(QPointF(0, y + height / 2), QPointF(width, y + height / 2));
        } else if (block.kind == EscPosBlock::Kind::text) {
            const bool tall = block.printMode & EscPosPainting::doubleHeight;
            const bool wide = block.printMode & EscPosPainting::doubleWidth;
            const bool divider = isDivider(block.text);
            // The shop's name: the bold tall lines the text starts with.
            const bool title = tall && block.bold && !pastTitle && !divider;
            // The first text line drawn here that is not a title ends the title for good: after
            // two bold tall lines and a plain one, a later bold tall line counts as ordinary text.
            pastTitle = pastTitle || !title;
            const bool total = block.text.startsWith(QStringLiteral("TOTAL"));
            if (divider)
                painter.setPen(EscPosPainting::dividerDashes);
            else
                painter.setPen(style.accentTitleAndTotal && (title || total) ? style.accent
                                                                             : style.ink);
            painter.setFont(block.bold && !divider ? bold : regular);
            const qreal scaleX = wide ? 2 : 1;
            const qreal scaleY = tall ? 2 : 1;
            // Counts characters instead of measuring them, which works because paperFont gives
            // each one the full column width. Sixteen wide characters at 12 pixels take 16 * 12 *
            // 2 = 384, a full line of 32 columns.
            const qreal textWidth = block.text.size() * characterWidth * scaleX;
            const qreal x = block.centered ? (width - textWidth) / 2 : 0;
            // Moving before scaling keeps x and y in paper pixels, and the rectangle is divided by
            // the scale so that it comes out at textWidth by height. Without the restore, the next
            // block would inherit both changes.
            painter.save();
            painter.translate(x, y);
            painter.scale(scaleX, scaleY);
            painter.drawText(QRectF(0, 0, textWidth / scaleX, height / scaleY),
                             Qt::AlignLeft | Qt::AlignVCenter, block.text);
            painter.restore();
        }
        y += height;
    }
}
