/*
 * Checks the bytes of a product label on the two kinds of printer, chosen by printer name. For a
 * raster printer the label is decoded back to an image and read with a barcode scanner; for a text
 * printer the bytes are compared exactly. Both routes start from labelOf and
 * ReceiptEscPosEncoder::encodeLabel. Further tests cover the cases where the routes mix: a Code 39
 * too wide for the bitmap and a Hindi name on a text printer.
 */
#include "core/services/printer/escpos_decoder.h"
#include "core/services/printer/label_raster_encoder.h"
#include "core/services/printer/receipt_escpos_encoder.h"
#include "zbar_reader.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
// The name alone selects the route: LD0801 marks a raster printer, the other name gets text and
// code commands.
const QString pocketPrinterName = QStringLiteral("LD0801 Label");
const QString thermalPrinterName = QStringLiteral("BlueThermal 58");

LabelPrintJob labelOf(const QString &barcode, const QString &name = QStringLiteral("Toor Dal"))
{
    // SKU, price and shop mark are fixed here, and the expected bytes and text lines below spell
    // them out, so a change here must be made there too.
    return LabelPrintJob::fromProduct(name, QStringLiteral("TD-1"), 45.5, barcode,
                                      QStringLiteral("Asha"));
}

// The one bitmap of a label printed on a raster printer.
QImage rasterLabel(const LabelPrintJob &job)
{
    const QByteArray bytes = ReceiptEscPosEncoder().encodeLabel(job, pocketPrinterName);
    const EscPosDocument document = decodeEscPos(bytes);
    EXPECT_TRUE(document.startsWithWake);
    EXPECT_EQ(document.initializeCount, 1);
    EXPECT_FALSE(document.cut);
    const QList<QImage> images = document.images();
    EXPECT_EQ(images.size(), 1);
    // The checks above do not stop the test, so value(0) returns a null image when there is none
    // instead of reading past the end.
    return images.value(0);
}

struct ScanCase
{
    const char *name;
    QString barcode;
    QString expected; // what zbarimg reads
    int height;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in place of a dump
// of its bytes.
void PrintTo(const ScanCase &scan, std::ostream *out)
{
    *out << scan.name;
}

class RasterLabelScan : public testing::TestWithParam<ScanCase>
{
};

TEST_P(RasterLabelScan, ScannerReadsTheProductsBarcode)
{
    const ScanCase &scan = GetParam();
    const QImage label = rasterLabel(labelOf(scan.barcode));
    EXPECT_EQ(label.width(), 384);
    EXPECT_EQ(label.height(), scan.height);
    EXPECT_EQ(zbarRead(label, QStringLiteral("label-") + QLatin1StringView(scan.name)),
              QStringList{scan.expected});
}

// The scanner reports the check digit the encoder added: 12345670 is padded to 000012345670 and
// read as 0000123456708. Bar codes share one label height, while a QR label grows with its text,
// from 104 rows for 25 characters to 123 for 56. The 21-character Code 39 just fits: with its
// start and stop characters it takes 23 * 16 = 368 of 384 dots.
INSTANTIATE_TEST_SUITE_P(
    Symbologies, RasterLabelScan,
    testing::Values(
        ScanCase{"Ean13", QStringLiteral("590123412345"), QStringLiteral("EAN-13:5901234123457"),
                 164},
        ScanCase{"Ean13FromEightDigits", QStringLiteral("12345670"),
                 QStringLiteral("EAN-13:0000123456708"), 164},
        ScanCase{"Code39Short", QStringLiteral("ab-12"), QStringLiteral("CODE-39:AB-12"), 164},
        ScanCase{"Code39TwelveCharacters", QStringLiteral("TD-1000-500G"),
                 QStringLiteral("CODE-39:TD-1000-500G"), 164},
        ScanCase{"Code39TwentyOneCharacters", QStringLiteral("SKU-2024-RICE-BAS-5KG"),
                 QStringLiteral("CODE-39:SKU-2024-RICE-BAS-5KG"), 164},
        ScanCase{"QrWebAddress", QStringLiteral("https://shop.example/p/42"),
                 QStringLiteral("QR-Code:https://shop.example/p/42"), 104},
        ScanCase{"QrLongText",
                 QStringLiteral("Organic jaggery powder, 500 g pouch, batch 2026-04, Pune"),
                 QStringLiteral("QR-Code:Organic jaggery powder, 500 g pouch, batch 2026-04, Pune"),
                 123}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LabelRasterEncoder, EanSymbolStartsAtTheSpecifiedColumn)
{
    const QImage label = rasterLabel(labelOf(QStringLiteral("590123412345")));
    int firstDark = -1;
    for (int x = 0; x < label.width() && firstDark < 0; ++x) {
        if (qGray(label.pixel(x, 100)) < 128)
            firstDark = x;
    }
    // The 95 modules at three dots each take 285 dots; centred on 384 they leave 49 on the left,
    // rounded down.
    EXPECT_EQ(firstDark, 49);
}

TEST(LabelRasterEncoder, CodeThirtyNineTooLongForTheNarrowestBarsUsesThePrintersCommand)
{
    // With start and stop characters this needs 28 * 16 = 448 dots even at one dot per narrow bar,
    // more than the 384 of the label. The encoder then leaves the bitmap route, although the
    // printer is a raster one.
    const QString value = QStringLiteral("BATCH-2026-04-PUNE-RICE-42"); // 26 characters
    const QByteArray bytes = ReceiptEscPosEncoder().encodeLabel(labelOf(value), pocketPrinterName);
    const EscPosDocument document = decodeEscPos(bytes);
    EXPECT_TRUE(document.images().isEmpty());
    const QList<EscPosBlock> barcodes = document.blocksOf(EscPosBlock::Kind::barcode);
    ASSERT_EQ(barcodes.size(), 1);
    // System 4 is Code 39 in the printer's barcode command.
    EXPECT_EQ(barcodes.first().barcodeSystem, 4);
    EXPECT_EQ(barcodes.first().data, value.toLatin1());
    // The text route ends with a cut, which the bitmap labels above must not have.
    EXPECT_TRUE(document.cut);
}

TEST(LabelRasterEncoder, PriceDropsWholeRupeeDecimalsOnTheBitmapOnly)
{
    EXPECT_EQ(LabelRasterEncoder::compactPrice(QStringLiteral("MRP: Rs. 45.00")),
              QStringLiteral("Rs. 45"));
    EXPECT_EQ(LabelRasterEncoder::compactPrice(QStringLiteral("mrp:Rs. 45.50")),
              QStringLiteral("Rs. 45.50"));
    LabelPrintJob job = labelOf(QStringLiteral("590123412345"));
    // Set directly because labelOf always uses 45.5, which has no whole-rupee form. The text label
    // still loses the MRP prefix but keeps .00, so its column stays ten characters wide.
    job.mrpText = QStringLiteral("MRP: Rs. 45.00");
    const QStringList lines =
        decodeEscPos(ReceiptEscPosEncoder().encodeLabel(job, thermalPrinterName)).textLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("TD-1      | Rs. 45.00| Asha     ")));
}

TEST(LabelRasterEncoder, HindiProductNameIsDrawnShaped)
{
    const QImage label =
        rasterLabel(labelOf(QStringLiteral("590123412345"), QStringLiteral("अरहर दाल")));
    label.save(QDir(printerTestOutputDir()).filePath(QStringLiteral("label-hindi-name.png")));
    // Counts dark pixels in a window of 196 by 30 dots at the top left, where the name is drawn; a
    // name left out would leave the window nearly white.
    int dark = 0;
    for (int y = 4; y < 34; ++y)
        for (int x = 4; x < 200; ++x)
            dark += qGray(label.pixel(x, y)) < 128;
    EXPECT_GT(dark, 200);
}

struct EscPosLabelCase
{
    const char *name;
    QString barcode;
    QByteArray codeBytes; // from the code command up to the human-readable line
};

void PrintTo(const EscPosLabelCase &label, std::ostream *out)
{
    *out << label.name;
}

class EscPosLabelBytes : public testing::TestWithParam<EscPosLabelCase>
{
};

TEST_P(EscPosLabelBytes, LabelIsTextWithThePrintersCodeCommand)
{
    const EscPosLabelCase &label = GetParam();
    const LabelPrintJob job = labelOf(label.barcode);
    // Pieces containing zero bytes are built with an explicit length, since a plain literal would
    // stop at the first zero. The rule and both table rows are 32 characters wide: three columns
    // of ten and two bars.
    const QByteArray head = QByteArray("\x1B\x40\x1B\x61\x00\x1B\x21\x00", 8) +
                            "Product Name: \x1B\x45\x01Toor Dal\n" + QByteArray("\x1B\x45\x00", 3) +
                            QByteArray(32, '_') + "\n" + "SKU:      | MRP:     | MARK:    \n" +
                            "\x1B\x45\x01" + "TD-1      | Rs. 45.50| Asha     \n" +
                            QByteArray("\x1B\x45\x00", 3) + QByteArray(32, '-') + "\n" +
                            QByteArray("\x1B\x61\x01", 3);
    // The readable line prints the barcode as stored, not the encoded value: ab-12 stays in lower
    // case under a code that holds AB-12, and an EAN-13 shows 13 digits where the command carries
    // 12.
    const QByteArray tail = QByteArray("\x1B\x45\x01\x1B\x21\x00", 6) + job.barcode.toLatin1() +
                            "\n" + QByteArray("\x1B\x45\x00\x1B\x64\x04\x1D\x56\x00", 9);
    const QByteArray bytes = ReceiptEscPosEncoder().encodeLabel(job, thermalPrinterName);
    EXPECT_EQ(bytes, head + label.codeBytes + tail) << bytes.toHex(' ').toStdString();
}

// The barcode text is a separate literal because a hex escape swallows following hex digits: the A
// of AB-12 would join \x04. The linear codes end with a zero byte, while QR data is counted
// instead: 0x1C is 28, the 25 characters plus three parameter bytes.
INSTANTIATE_TEST_SUITE_P(
    Symbologies, EscPosLabelBytes,
    testing::Values(
        EscPosLabelCase{"Ean13", QStringLiteral("5901234123457"),
                        QByteArray("\x1D\x68\x3C\x1D\x48\x00\x1D\x77\x02\x1D\x6B\x02", 12) +
                            "590123412345" + QByteArray(1, '\0')},
        EscPosLabelCase{"Code39", QStringLiteral("ab-12"),
                        QByteArray("\x1D\x68\x3C\x1D\x48\x00\x1D\x77\x01\x1D\x6B\x04", 12) +
                            "AB-12" + QByteArray(1, '\0')},
        EscPosLabelCase{"Qr", QStringLiteral("https://shop.example/p/42"),
                        QByteArray("\x1D\x28\x6B\x04\x00\x31\x41\x32\x00"
                                   "\x1D\x28\x6B\x03\x00\x31\x43\x06"
                                   "\x1D\x28\x6B\x03\x00\x31\x45\x30"
                                   "\x1D\x28\x6B\x1C\x00\x31\x50\x30",
                                   33) +
                            "https://shop.example/p/42" +
                            QByteArray("\x1D\x28\x6B\x03\x00\x31\x51\x30", 8) + "\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(EscPosLabel, HindiNameLineIsARasterImage)
{
    const QByteArray bytes = ReceiptEscPosEncoder().encodeLabel(
        labelOf(QStringLiteral("590123412345"), QStringLiteral("अरहर दाल")), thermalPrinterName);
    const EscPosDocument document = decodeEscPos(bytes);
    // Just the name line becomes an image; the table row below it remains text, and no UTF-8 of
    // the name reaches the printer.
    EXPECT_EQ(document.images().size(), 1);
    EXPECT_FALSE(bytes.contains(QStringLiteral("अरहर").toUtf8()));
    EXPECT_TRUE(document.textLines().contains(QStringLiteral("TD-1      | Rs. 45.50| Asha     ")));
}
} // namespace
