#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

class QPainter;

// Reads printer bytes back into what a printer would put on paper: text lines, raster images,
// barcodes and QR codes, with the style each line was printed in, and draws that paper
// (EscPosPaper). The live receipt preview draws from it; tests and the capture decoder read
// printed bytes with it. Unknown or cut-off commands throw EscPosDecodeError.
class EscPosDecodeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct EscPosBlock
{
    enum class Kind { text, image, barcode, qr };
    Kind kind = Kind::text;
    QString text; // text: the line as Latin-1, without its line feed
    bool bold = false;
    bool centered = false;
    int printMode = 0;      // the ESC ! value in force
    QImage image;           // image: white background, black dots
    int barcodeSystem = -1; // barcode: the GS k system (2 EAN-13, 4 Code 39)
    int moduleWidth = 0;    // barcode: GS w; QR: module size
    QByteArray data;        // barcode and QR: the encoded data
};

struct EscPosDocument
{
    QList<EscPosBlock> blocks;
    bool startsWithWake = false; // the pocket printer's 16-byte wake sequence
    int initializeCount = 0;
    int feedLines = 0; // ESC d
    bool cut = false;  // GS V

    QStringList textLines() const;
    QList<QImage> images() const;
    QList<EscPosBlock> blocksOf(EscPosBlock::Kind kind) const;
    // What the paper shows, for a person to read: one line a block, led by the alignment,
    // weight and size it prints in, between the printer's set-up and the feed and cut.
    QString transcript() const;
};

EscPosDocument decodeEscPos(const QByteArray &bytes);

// A block as one line: a text line as printed, "[image WxH]", "[barcode <system>: <data>]" or
// "[QR: <data>]".
QString describeEscPosBlock(const EscPosBlock &block);

// Draws what printer bytes put on paper, block by block: text in a fixed-width face at the
// printer's character sizes, images, Code 39 barcodes. The receipt settings' live preview draws
// with it, and a receipt for a printer that takes only images goes out as its picture.
class EscPosPaper
{
public:
    // How the paper is drawn besides the printed dots.
    struct Style
    {
        QColor ink = Qt::black;
        QColor accent = Qt::black;
        bool accentTitleAndTotal = false; // the shop's name and the TOTAL row in the accent
        bool dashedDividers = true;       // a divider as printed, else as a thin rule
    };

    // The height the document takes at `width` pixels for `columns` characters a line; the
    // blank lines that only feed the paper out are left out.
    static qreal height(const EscPosDocument &document, int columns, qreal width);
    static void paint(QPainter &painter, const EscPosDocument &document, int columns, qreal width,
                      const Style &style);
    // The bytes' paper `columns` normal characters across, drawn `width` dots wide, black on
    // white. Throws EscPosDecodeError for bytes that do not decode.
    static QImage image(const QByteArray &bytes, int columns, int width);
    // A line of the printed divider ("- - - ...").
    static bool isDivider(const QString &text);
};
