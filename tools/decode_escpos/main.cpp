// Prints what captured printer bytes would put on paper, one block a line:
//   quillo-decode-escpos CAPTURE_FILE
// Text lines as printed, then [image WxH], [barcode <system>: <data>], [QR: <data>] and [cut].
#include "core/services/printer/escpos_decoder.h"

#include <QFile>
#include <cstdio>

namespace {

QString describe(const EscPosBlock &block)
{
    switch (block.kind) {
    case EscPosBlock::Kind::text:
        return block.text;
    case EscPosBlock::Kind::image:
        return QStringLiteral("[image %1x%2]").arg(block.image.width()).arg(block.image.height());
    case EscPosBlock::Kind::barcode:
        return QStringLiteral("[barcode %1: %2]")
            .arg(block.barcodeSystem)
            .arg(QString::fromLatin1(block.data));
    case EscPosBlock::Kind::qr:
        return QStringLiteral("[QR: %1]").arg(QString::fromLatin1(block.data));
    }
    return {};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillo-decode-escpos CAPTURE_FILE\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "quillo-decode-escpos: cannot read %s\n", argv[1]);
        return 1;
    }
    try {
        const EscPosDocument document = decodeEscPos(file.readAll());
        for (const EscPosBlock &block : document.blocks)
            std::printf("%s\n", qPrintable(describe(block)));
        if (document.cut)
            std::printf("[cut]\n");
    } catch (const EscPosDecodeError &error) {
        std::fprintf(stderr, "quillo-decode-escpos: %s\n", error.what());
        return 1;
    }
    return 0;
}
