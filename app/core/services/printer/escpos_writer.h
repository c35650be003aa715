#pragma once

#include "core/services/printer/receipt_text_layout.h"

#include <QByteArray>
#include <QString>
#include <cstddef>

// The bytes of a literal, NUL bytes included: literalBytes("\x1B\x61\x00") is three bytes.
template <std::size_t N> constexpr QByteArrayView literalBytes(const char (&bytes)[N])
{
    return QByteArrayView(bytes, N - 1);
}

// Collects the bytes of one ESC/POS document. Text goes out as ASCII, which every code page
// prints alike; a line that holds any other character (a Hindi name, "½ kg", "café") goes out as
// a raster image of that line, set in the client's fonts at the current alignment, emphasis and
// character size, so that it prints as written whatever code page the printer is in.
class EscPosWriter
{
public:
    enum class Alignment { left, center };
    enum class CharacterSize { normal, tall, big }; // big: double height and width

    // columns: characters per line of normal size; the raster lines are columns x 12 dots wide.
    explicit EscPosWriter(int columns);

    int columns() const { return m_columns; }

    void raw(QByteArrayView bytes);
    void initialize(); // 1B 40
    void align(Alignment alignment);
    void bold(bool on);
    void characterSize(CharacterSize size);

    // Text that may hold several lines ("\n"); a line outside ASCII becomes an image that takes
    // the place of the line and its line feed.
    void text(const QString &text);
    // The row's two texts at the left and right edges, then a line feed.
    void row(const ReceiptTextLayout::Row &row);

    // Latin-1 bytes of text that is all Latin-1; UTF-8 bytes otherwise (for code data).
    static QByteArray encodeText(const QString &text);
    static bool isLatin1(QStringView text);
    // Only characters below 0x80: bytes every printer prints as these characters.
    static bool isAscii(QStringView text);

    QByteArray takeBytes() { return std::move(m_bytes); }

private:
    void appendAscii(const QString &text);
    void rasterLine(const QString &left, const QString &right);

    int m_columns;
    QByteArray m_bytes;
    Alignment m_alignment = Alignment::left;
    CharacterSize m_size = CharacterSize::normal;
    bool m_bold = false;
    bool m_lineOpen = false; // text sent since the last line feed
};
