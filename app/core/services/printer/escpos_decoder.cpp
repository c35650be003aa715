#include "core/services/printer/escpos_decoder.h"

namespace EscPosDecoding {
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
    bool startsWith(QByteArrayView prefix) const
    {
        return QByteArrayView(m_bytes).sliced(m_position).startsWith(prefix);
    }
    qsizetype position() const { return m_position; }

private:
    const QByteArray &m_bytes;
    qsizetype m_position = 0;
};

class Decoder
{
public:
    explicit Decoder(const QByteArray &bytes)
        : m_reader(bytes)
    {
    }

    EscPosDocument run()
    {
        static const QByteArray wake = QByteArray("\x10\xFF\xF1\x03", 4) + QByteArray(12, '\0');
        if (m_reader.startsWith(wake)) {
            m_reader.take(wake.size());
            m_document.startsWithWake = true;
        }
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
        case 'a':
            m_centered = m_reader.next() == 1;
            break;
        case 'E':
            m_bold = m_reader.next() == 1;
            break;
        case '!':
            m_printMode = m_reader.next();
            break;
        case 'd':
            m_document.feedLines += m_reader.next();
            break;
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
        case 'h':
        case 'H':
            m_reader.next();
            break;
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

    void barcode()
    {
        flushPartialLine();
        EscPosBlock block{.kind = EscPosBlock::Kind::barcode};
        block.barcodeSystem = m_reader.next();
        block.moduleWidth = m_moduleWidth;
        for (quint8 byte = m_reader.next(); byte != 0; byte = m_reader.next())
            block.data.append(static_cast<char>(byte));
        m_document.blocks.append(block);
    }

    void rasterImage()
    {
        if (m_reader.next() != '0' || m_reader.next() != 0)
            throw EscPosDecodeError("unsupported raster mode");
        const int bytesPerRow = m_reader.next() + 256 * m_reader.next();
        const int height = m_reader.next() + 256 * m_reader.next();
        const QByteArray bits = m_reader.take(qsizetype(bytesPerRow) * height);
        QImage image(bytesPerRow * 8, height, QImage::Format_Grayscale8);
        image.fill(255);
        for (int y = 0; y < height; ++y) {
            uchar *row = image.scanLine(y);
            for (int x = 0; x < bytesPerRow * 8; ++x) {
                const auto byte = static_cast<quint8>(bits.at(y * bytesPerRow + x / 8));
                if (byte & (0x80 >> (x % 8)))
                    row[x] = 0;
            }
        }
        flushPartialLine();
        m_document.blocks.append(
            EscPosBlock{.kind = EscPosBlock::Kind::image, .centered = m_centered, .image = image});
    }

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
        case 'P':
            m_qrData = parameters.mid(3);
            break;
        case 'Q':
            flushPartialLine();
            m_document.blocks.append(EscPosBlock{
                .kind = EscPosBlock::Kind::qr, .moduleWidth = m_qrModuleSize, .data = m_qrData});
            break;
        default:
            break; // model and error correction level
        }
    }

    void flushPartialLine()
    {
        if (!m_line.isEmpty())
            endLine();
    }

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

EscPosDocument decodeEscPos(const QByteArray &bytes)
{
    return EscPosDecoding::Decoder(bytes).run();
}
