#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

// Reads printer bytes back into what a printer would put on paper: text lines, raster images,
// barcodes and QR codes, with the style each line was printed in. The live receipt preview draws
// from it; tests and the capture decoder read printed bytes with it. Unknown or cut-off commands
// throw EscPosDecodeError.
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
};

EscPosDocument decodeEscPos(const QByteArray &bytes);
