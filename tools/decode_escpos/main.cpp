// Prints what captured printer bytes would put on paper, one block a line:
//   quillo-decode-escpos CAPTURE_FILE [--png OUT.png]
// Text lines as printed, then [image WxH], [barcode <system>: <data>], [QR: <data>] and [cut].
// With --png it also draws the paper as the receipt settings' preview does, one pixel a printer
// dot, 32 or 48 characters wide as the bytes show.
#include "core/services/printer/escpos_decoder.h"
#include "features/receipt_settings/presentation/preview/receipt_paper_item.h"

#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int dotsPerColumn = 12;

// The paper the bytes were laid out for: 48 characters when a line or image needs more than 32.
int paperColumns(const EscPosDocument &document)
{
    int widest = 0;
    for (const EscPosBlock &block : document.blocks) {
        if (block.kind == EscPosBlock::Kind::text)
            widest = std::max(widest, static_cast<int>(block.text.size()) *
                                          ((block.printMode & 0x20) ? 2 : 1));
        else if (block.kind == EscPosBlock::Kind::image)
            widest = std::max(widest, (block.image.width() + dotsPerColumn - 1) / dotsPerColumn);
    }
    return widest > 32 ? 48 : 32;
}

int usage()
{
    std::fprintf(stderr, "usage: quillo-decode-escpos CAPTURE_FILE [--png OUT.png]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--png") == 0))
        return usage();
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "quillo-decode-escpos: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray bytes = file.readAll();
    EscPosDocument document;
    try {
        document = decodeEscPos(bytes);
    } catch (const EscPosDecodeError &error) {
        std::fprintf(stderr, "quillo-decode-escpos: %s\n", error.what());
        return 1;
    }
    for (const EscPosBlock &block : document.blocks)
        std::printf("%s\n", qPrintable(describeEscPosBlock(block)));
    if (document.cut)
        std::printf("[cut]\n");
    if (argc == 4) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(argc, argv);
        const QString out = QString::fromLocal8Bit(argv[3]);
        if (!ReceiptPaperItem::paperImage(bytes, paperColumns(document)).save(out)) {
            std::fprintf(stderr, "quillo-decode-escpos: cannot write %s\n", argv[3]);
            return 1;
        }
    }
    return 0;
}
