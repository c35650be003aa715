// Receipts as printed: each layout case's decoded paper is compared with its file under golden/;
// QUILLO_UPDATE_GOLDEN=1 build/dev/bin/tests_core --gtest_filter='Layouts/*' rewrites them.
#include "core/services/printer/escpos_decoder.h"
#include "core/services/printer/escpos_writer.h"
#include "core/services/printer/receipt_escpos_encoder.h"
#include "core/storage/shared_pref.h"
#include "golden_text.h"
#include "zbar_reader.h"

#include <QDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
// The lengths are given because several of these commands end in a zero byte, which a constructor
// reading a C string would take as the end and leave out.
const QByteArray INIT("\x1B\x40", 2);
const QByteArray CENTER("\x1B\x61\x01", 3);
const QByteArray BOLD_ON("\x1B\x45\x01", 3);
const QByteArray BOLD_OFF("\x1B\x45\x00", 3);
const QByteArray NORMAL("\x1B\x21\x00", 3);
const QByteArray TALL("\x1B\x21\x10", 3);
// ESC ! takes a set of bits: 0x10 doubles the height and 0x20 the width. TALL sets the first, BIG
// sets both, and NORMAL clears them.
const QByteArray BIG("\x1B\x21\x30", 3);
const QByteArray FEED_CUT("\x1B\x64\x06\x1D\x56\x00", 6);
// Sets the bar height to 60 dots, prints the text below the bars, sets the module width to 1 and
// starts a barcode of system 4, Code 39. In this form of the command the data runs until a NUL.
const QByteArray BARCODE("\x1D\x68\x3C\x1D\x48\x02\x1D\x77\x01\x1D\x6B\x04", 12);
const QByteArray NUL(1, '\0');
// Sixteen pairs of dash and blank fill the 32 columns of the narrow paper, including the blank at
// the end.
const QByteArray DASHES32 = QByteArray("- ").repeated(16);

// The clock is fixed so that the printed date is the same on each run and the golden papers stay
// valid.
const ReceiptEscPosEncoder::PrintContext thermalPrinter{
    QStringLiteral("BlueThermal 58"), QDateTime(QDate(2026, 4, 3), QTime(9, 5, 7))};
// Differs from thermalPrinter in the name alone, and that is enough to turn the whole receipt into
// a bitmap.
const ReceiptEscPosEncoder::PrintContext pocketPrinter{
    QStringLiteral("Mini Pocket Printer"), QDateTime(QDate(2026, 4, 3), QTime(9, 5, 7))};

// Takes the layout by value, so a case can write the settings it cares about as designated
// initialisers and have the shop's name and GSTIN filled in here.
ReceiptLayout shopLayout(ReceiptLayout layout, const QString &storeName, const QString &gstin = {})
{
    layout.storeName = storeName;
    layout.gstin = gstin;
    return layout;
}

// A receipt case whose paper is golden/<name>.txt.
struct GoldenCase
{
    // Serves as the golden file's name and as the test's name, so it must be unique and made of
    // letters, digits and underscores, as GoogleTest requires.
    const char *name;
    ReceiptPrintJob job;
    ReceiptEscPosEncoder::PrintContext context;
};

// GoogleTest finds this overload by the parameter's type and uses it in messages. Without it, a
// failure would show the struct as raw bytes.
void PrintTo(const GoldenCase &golden, std::ostream *out)
{
    *out << golden.name;
}

// Longer than the 32 columns of 58 mm paper. It has to stay above goldenCases, which copies it:
// globals in one file are initialised from top to bottom.
const QString longName = QStringLiteral("Premium Aged Basmati Rice Long Grain 5kg"); // 40

// Later tests pick cases by index: 0 is the receipt without a layout, 1 the 80 mm receipt with
// nearly every option on, 2 the test receipt in large type. Add new cases at the end, or those
// tests will check a different receipt.
const GoldenCase goldenCases[] = {
    {"PlainReceiptWithoutSettings",
     {.receiptNumber = QStringLiteral("INV-7"),
      .items = {{QStringLiteral("Rice"), QStringLiteral("2.0"), QStringLiteral("kg"), 90}},
      .total = 90},
     thermalPrinter},
    {"EightyMillimetresWithEveryRow",
     {.receiptNumber = QStringLiteral("r-12"),
      .items = {{QStringLiteral("Toor Dal"), QStringLiteral("1"), QString(), 145},
                {QStringLiteral("Sunflower Oil 1L"), QStringLiteral("0.25"), QStringLiteral("L"),
                 30.5}},
      .total = 158,
      .subtotal = 170,
      .tax = 8.5,
      .roundOff = -0.4,
      .discount = -20,
      .copies = 2,
      .layout = shopLayout({.headerMessage = QStringLiteral("Fresh daily"),
                            .footerMessage = QStringLiteral("Thank you for shopping!"),
                            .paperWidth = ReceiptPaperWidth::mm80,
                            .showGstNumber = true,
                            .showCashierName = true,
                            .showCustomerDetails = true,
                            .showBarcode = true},
                           QStringLiteral("Asha Kirana"), QStringLiteral("27ABCDE1234F1Z5")),
      .customerName = QStringLiteral("Meera"),
      .paymentMethod = QStringLiteral("upi"),
      .cashierName = QStringLiteral("Amit Patil")},
     thermalPrinter},
    {"TestReceiptWithLargeCharacters",
     ReceiptPrintJob::test(shopLayout(
         {.footerMessage = QStringLiteral("Goods once sold will not be taken back or exchanged"),
          .fontSize = ReceiptFontSize::large,
          .showGstNumber = true,
          .showCashierName = true,
          .showBarcode = true},
         QString(), QStringLiteral("27ABCDE1234F1Z5"))),
     thermalPrinter},
    {"LongNamesAndTotalFromTheLines",
     {.items = {{longName, QStringLiteral("2.0"), QStringLiteral("kg"), 90},
                {QStringLiteral("Salt"), QStringLiteral("1"), QString(), 20.25}},
      .layout = shopLayout(
          {.fontSize = ReceiptFontSize::medium, .showGstNumber = true, .showCustomerDetails = true},
          QStringLiteral("Corner Shop")),
      .customerName = QStringLiteral("Venkata Lakshmi Narasimha Rao Jr")},
     thermalPrinter},
};

class ReceiptGoldenPaper : public testing::TestWithParam<GoldenCase>
{
};

// Compares the decoded transcript and not the raw bytes, so a failure reads as paper. The test
// below covers the exact commands.
TEST_P(ReceiptGoldenPaper, PrintsItsGoldenPaper)
{
    const GoldenCase &golden = GetParam();
    const QByteArray bytes = ReceiptEscPosEncoder().encode(golden.job, golden.context);
    EXPECT_TRUE(matchesGolden(QString::fromLatin1(golden.name), decodeEscPos(bytes).transcript()));
}

// Names each test after its case, where the default would be a number that changes when cases are
// reordered.
INSTANTIATE_TEST_SUITE_P(Layouts, ReceiptGoldenPaper, testing::ValuesIn(goldenCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The commands every printer takes, as bytes: a reset first, the title's style, the receipt
// number's barcode ended by its NUL, and the feed and cut last.
TEST(ReceiptEscPosEncoder, AReceiptFramesItsLinesWithTheCommandsEveryPrinterTakes)
{
    const QByteArray plain = ReceiptEscPosEncoder().encode(goldenCases[0].job, thermalPrinter);
    // Without a layout there is no shop name, so the default title is printed. Its size and weight
    // are switched off right after its line; otherwise the rest of the receipt would inherit them.
    EXPECT_TRUE(
        plain.startsWith(INIT + CENTER + BOLD_ON + TALL + "QUILLO Store\n" + NORMAL + BOLD_OFF))
        << plain.toHex(' ').toStdString();
    EXPECT_TRUE(plain.endsWith(BOLD_OFF + FEED_CUT)) << plain.toHex(' ').toStdString();

    const QByteArray wide = ReceiptEscPosEncoder().encode(goldenCases[1].job, thermalPrinter);
    // The job's number is r-12. It is upper-cased for the barcode, because Code 39 has no
    // lower-case letters.
    EXPECT_TRUE(wide.contains(CENTER + BARCODE + "R-12" + NUL + "\n"))
        << wide.toHex(' ').toStdString();
    EXPECT_TRUE(wide.endsWith("\n\n\n\n" + FEED_CUT)) << wide.toHex(' ').toStdString();

    const QByteArray large = ReceiptEscPosEncoder().encode(goldenCases[2].job, thermalPrinter);
    // The large font changes the title from double height to double height and width. This case
    // has a layout with an empty shop name, which gives the default title too.
    EXPECT_TRUE(large.startsWith(INIT + CENTER + BOLD_ON + BIG + "QUILLO Store\n"))
        << large.toHex(' ').toStdString();
}

// Columns a decoded text line takes on the paper: double-width characters take two.
int columnsTaken(const EscPosBlock &line)
{
    // Bit 0x20 of the print mode is double width, so twelve characters in BIG take 24 columns.
    // TALL sets 0x10 only and still counts one column per character.
    return static_cast<int>(line.text.size()) * ((line.printMode & 0x20) ? 2 : 1);
}

// "Rs." with a blank (or the line's start) before it, or before its minus sign.
bool amountsStandApart(const QString &line)
{
    // Checks each amount on the line. "5kg Rs. 90" and "Discount -Rs. 20" pass, while "5kgRs. 90"
    // and "Discount-Rs. 20" fail. At the start of a line before is -1, which passes.
    for (qsizetype at = line.indexOf(u"Rs."); at >= 0; at = line.indexOf(u"Rs.", at + 1)) {
        qsizetype before = at - 1;
        if (before >= 0 && line.at(before) == u'-')
            --before;
        if (before >= 0 && line.at(before) != u' ')
            return false;
    }
    return true;
}

// One paper width and font with the exact rows expected for the first item of sale(), padding
// included.
struct PaperCase
{
    const char *name;
    ReceiptPaperWidth paper;
    ReceiptFontSize font;
    int paperColumns;     // normal characters across the paper
    QStringList itemRows; // the rows the Latin names print as, in order
};

void PrintTo(const PaperCase &paper, std::ostream *out)
{
    *out << paper.name;
}

class ReceiptOnPaper : public testing::TestWithParam<PaperCase>
{
protected:
    // Values picked to strain the layout: a name of 35 characters, a Hindi name between two Latin
    // ones, an amount in the millions, and a shop name, customer and footer too long for one row
    // of large type on narrow paper.
    static ReceiptPrintJob sale(const PaperCase &paper)
    {
        return {
            .receiptNumber = QStringLiteral("INV-2026-000123"),
            .items = {{QStringLiteral("Basmati Rice Premium Long Grain 5kg"), QStringLiteral("1.0"),
                       QStringLiteral("PIECE"), 276.2},
                      {hindiName, QStringLiteral("2.0"), QStringLiteral("kg"), 180},
                      {QStringLiteral("Sugar"), QStringLiteral("12.0"), QStringLiteral("PIECE"),
                       1234567.5}},
            .total = 1234999.99,
            .subtotal = 1235023.7,
            .tax = 9.5,
            .roundOff = -0.21,
            .discount = 23.5,
            .layout = shopLayout(
                {.headerMessage = QStringLiteral("Quality you can trust"),
                 .footerMessage =
                     QStringLiteral("Goods once sold will not be taken back or exchanged"),
                 .paperWidth = paper.paper,
                 .fontSize = paper.font,
                 .showGstNumber = true,
                 .showCashierName = true,
                 .showCustomerDetails = true},
                QStringLiteral("Asha Kirana General Stores"), QStringLiteral("27ABCDE1234F1Z5")),
            .customerName = QStringLiteral("Venkata Lakshmi Narasimha Rao"),
            .paymentMethod = QStringLiteral("cash"),
        };
    }

    // sale() prints this name, and the test searches the output for its UTF-8 bytes, so both have
    // to use the same constant.
    static inline const QString hindiName = QStringLiteral("बासमती चावल प्रीमियम लंबा दाना");
};

TEST_P(ReceiptOnPaper, EveryLineFitsThePaperAndNothingIsCutOrRunTogether)
{
    const PaperCase &paper = GetParam();
    const EscPosDocument document =
        decodeEscPos(ReceiptEscPosEncoder().encode(sale(paper), thermalPrinter));

    QStringList printed;
    // Covers text blocks only. Lines printed as images are checked by their width further down.
    for (const EscPosBlock &line : document.blocksOf(EscPosBlock::Kind::text)) {
        EXPECT_LE(columnsTaken(line), paper.paperColumns) << line.text.toStdString();
        EXPECT_TRUE(amountsStandApart(line.text)) << line.text.toStdString();
        printed.append(line.text);
    }
    // The Latin names whole, each on its rows with the quantity and an amount apart from it.
    const qsizetype firstItemRow = printed.indexOf(paper.itemRows.first());
    // Stops here if the first row is missing, since the slice below needs a valid index to start
    // from.
    ASSERT_GE(firstItemRow, 0) << printed.join(u'\n').toStdString();
    EXPECT_EQ(printed.mid(firstItemRow, paper.itemRows.size()), paper.itemRows)
        << printed.join(u'\n').toStdString();
    // Long values wrap instead of running off: the customer, the footer, the shop's name.
    const QString all = printed.join(u' ');
    // The rows were joined with a blank, so a value that wrapped between words reads as whole
    // again, while one cut or split inside a word does not. The thanks line is not part of sale():
    // the encoder prints it in addition to the shop's own footer.
    for (const char *whole : {"Venkata Lakshmi Narasimha Rao", "Asha Kirana General Stores",
                              "Goods once sold will not be taken back or exchanged",
                              "Thank you for shopping!", "Rs. 1234999.99"})
        EXPECT_TRUE(all.contains(QLatin1StringView(whole))) << whole << "\n"
                                                            << printed.join(u'\n').toStdString();
    // The Hindi name prints as images across the paper, its amount as text or inside them.
    const QList<QImage> images = document.images();
    ASSERT_FALSE(images.isEmpty());
    // A column is 12 dots wide, so 32 columns make 384 dots and 48 make 576.
    for (const QImage &image : images)
        EXPECT_EQ(image.width(), paper.paperColumns * 12);
    // The name must not also go out as text, where the printer would show its UTF-8 bytes as
    // unrelated characters.
    EXPECT_FALSE(
        ReceiptEscPosEncoder().encode(sale(paper), thermalPrinter).contains(hindiName.toUtf8()));
}

// Large type halves the columns, to 16 on 58 mm paper and 24 on 80 mm. At 16, "Basmati Rice" fits
// but adding "Premium" makes 20, so the row breaks there. The quantity takes 10 characters and the
// amount 9, which together exceed 16, so the amount moves to its own row behind seven blanks. At
// 24 both fit, with five blanks between them.
INSTANTIATE_TEST_SUITE_P(
    PaperAndType, ReceiptOnPaper,
    testing::Values(
        PaperCase{"FiftyEightSmall",
                  ReceiptPaperWidth::mm58,
                  ReceiptFontSize::small,
                  32,
                  {QStringLiteral("Basmati Rice Premium Long Grain"), QStringLiteral("5kg"),
                   QStringLiteral(" x 1 PIECE             Rs. 276.2")}},
        PaperCase{"FiftyEightMedium",
                  ReceiptPaperWidth::mm58,
                  ReceiptFontSize::medium,
                  32,
                  {QStringLiteral("Basmati Rice Premium Long Grain"), QStringLiteral("5kg"),
                   QStringLiteral(" x 1 PIECE             Rs. 276.2")}},
        PaperCase{"FiftyEightLarge",
                  ReceiptPaperWidth::mm58,
                  ReceiptFontSize::large,
                  32,
                  {QStringLiteral("Basmati Rice"), QStringLiteral("Premium Long"),
                   QStringLiteral("Grain 5kg"), QStringLiteral(" x 1 PIECE"),
                   QStringLiteral("       Rs. 276.2")}},
        PaperCase{"EightySmall",
                  ReceiptPaperWidth::mm80,
                  ReceiptFontSize::small,
                  48,
                  {QStringLiteral("Basmati Rice Premium Long Grain 5kg"),
                   QStringLiteral(" x 1 PIECE                             Rs. 276.2")}},
        PaperCase{"EightyLarge",
                  ReceiptPaperWidth::mm80,
                  ReceiptFontSize::large,
                  48,
                  {QStringLiteral("Basmati Rice Premium"), QStringLiteral("Long Grain 5kg"),
                   QStringLiteral(" x 1 PIECE     Rs. 276.2")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReceiptEscPosEncoder, EveryLineOfAnEightyMillimetreReceiptIsFortyEightWide)
{
    const QByteArray bytes = ReceiptEscPosEncoder().encode(goldenCases[1].job, thermalPrinter);
    for (const QString &line : decodeEscPos(bytes).textLines()) {
        // These are the rows meant to reach both edges: dashes, amounts and the date. Other lines
        // have a length of their own and are left out.
        if (line.startsWith(u"- ") || line.contains(u"Rs.") || line.startsWith(u"Date")) {
            EXPECT_EQ(line.size(), 48) << line.toStdString();
        }
    }
}

TEST(ReceiptEscPosEncoder, AReceiptWithoutAClockPrintsNoDate)
{
    // The empty braces give an invalid date and time. The label is still printed, with nothing
    // after it, instead of a made-up or garbled date.
    const QByteArray bytes =
        ReceiptEscPosEncoder().encode(goldenCases[1].job, {QStringLiteral("BlueThermal 58"), {}});
    const QStringList lines = decodeEscPos(bytes).textLines();
    const auto date = std::find_if(lines.begin(), lines.end(),
                                   [](const QString &line) { return line.startsWith(u"Date"); });
    ASSERT_NE(date, lines.end());
    EXPECT_EQ(date->trimmed(), QStringLiteral("Date"));
}

TEST(ReceiptEscPosEncoder, AFourPaperPrintsThirtyTwoColumns)
{
    // Works on a copy, because the golden cases are shared constants. The layout is optional, so a
    // case has to be used that has one.
    ReceiptPrintJob job = goldenCases[1].job;
    job.layout->paperWidth = ReceiptPaperWidth::a4;
    const QStringList lines =
        decodeEscPos(ReceiptEscPosEncoder().encode(job, thermalPrinter)).textLines();
    EXPECT_TRUE(lines.contains(QString::fromLatin1(DASHES32)));
    // The label takes 5 columns and the amount 7, so 20 blanks fill the row to 32.
    EXPECT_TRUE(lines.contains(QStringLiteral("TOTAL                    Rs. 158")));
}

TEST(ReceiptEscPosEncoder, ShopWithoutGstinPrintsNoGstRow)
{
    ReceiptPrintJob job = goldenCases[1].job;
    // The option to show the number stays on. The empty value alone must suppress the row, or a
    // bare label would be printed.
    job.layout->gstin.clear();
    const QStringList lines =
        decodeEscPos(ReceiptEscPosEncoder().encode(job, thermalPrinter)).textLines();
    for (const QString &line : lines)
        EXPECT_FALSE(line.startsWith(u"GST")) << line.toStdString();
}

// The cashier is whoever made the sale; a receipt that does not know prints no cashier row.
TEST(ReceiptEscPosEncoder, TheCashierRowNamesTheSeller)
{
    ReceiptPrintJob job = goldenCases[1].job;
    // A name, an empty name and no name at all: the last two both mean that the seller is unknown.
    for (const std::optional<QString> &cashier :
         {std::optional(QStringLiteral("Priya Deshmukh")), std::optional(QString()),
          std::optional<QString>()}) {
        job.cashierName = cashier;
        const QStringList rows = decodeEscPos(ReceiptEscPosEncoder().encode(job, thermalPrinter))
                                     .textLines()
                                     .filter(QStringLiteral("Cashier"));
        // The label takes 7 of the 48 columns and the name is right-aligned. A name of 14
        // characters leaves 27 blanks between them.
        if (cashier && !cashier->isEmpty())
            EXPECT_EQ(rows, QStringList{QStringLiteral("Cashier") +
                                        QString(48 - 7 - cashier->size(), u' ') + *cashier});
        else
            EXPECT_TRUE(rows.isEmpty()) << rows.join(u'\n').toStdString();
        EXPECT_TRUE(rows.filter(QStringLiteral("Admin")).isEmpty());
    }
}

// A printer in its default code page prints a byte above 0x7F as a character of that page, not
// of Latin-1: such text goes out as an image of itself, as Hindi does.
TEST(ReceiptEscPosEncoder, TextOutsideAsciiIsPrintedAsAnImageNotAsLatinOneBytes)
{
    ReceiptPrintJob job = goldenCases[0].job;
    // Both names hold a character that exists in Latin-1 above 0x7F, so a check for Latin-1
    // instead of ASCII would let them through as text.
    job.items = {{QStringLiteral("Paneer ½ kg"), QStringLiteral("1"), QString(), 90},
                 {QStringLiteral("Café Coffee"), QStringLiteral("1"), QString(), 40}};
    job.total = 130;
    const EscPosDocument document =
        decodeEscPos(ReceiptEscPosEncoder().encode(job, thermalPrinter));
    // One image for each item's line. The rest of the receipt stays text.
    EXPECT_EQ(document.images().size(), 2);
    for (const QString &line : document.textLines())
        EXPECT_TRUE(EscPosWriter::isAscii(line)) << line.toStdString();
    EXPECT_TRUE(document.textLines().contains(QStringLiteral("TOTAL") + QString(20, u' ') +
                                              QStringLiteral("Rs. 130")));
}

TEST(ReceiptEscPosEncoder, TaxRowNeedsBothSubtotalAndTax)
{
    ReceiptPrintJob job = goldenCases[1].job;
    job.layout->showTax = true;
    // Holds the job by reference, so each call encodes it with the changes made since the previous
    // one.
    const auto taxRows = [&job] {
        return decodeEscPos(ReceiptEscPosEncoder().encode(job, thermalPrinter))
            .textLines()
            .filter(QStringLiteral("TAX"));
    };
    EXPECT_EQ(taxRows(),
              QStringList{QStringLiteral("TAX                                      Rs. 8.5")});
    job.tax.reset();
    EXPECT_TRUE(taxRows().isEmpty());
    // Puts the tax back, so that the missing subtotal is the only reason left for the row to be
    // absent.
    job.tax = 8.5;
    job.subtotal.reset();
    EXPECT_TRUE(taxRows().isEmpty());
}

TEST(ReceiptEscPosEncoder, TestReceiptLeavesOutSaleRowsAndBarcode)
{
    // This layout asks for the GST number, cashier, customer and barcode, and a test receipt has
    // to leave them out all the same, as there is no sale behind it.
    ReceiptPrintJob job = ReceiptPrintJob::test(goldenCases[1].job.layout);
    const EscPosDocument document =
        decodeEscPos(ReceiptEscPosEncoder().encode(job, thermalPrinter));
    for (const char *label : {"Payment", "Receipt No", "Customer", "Cashier", "GST", "TOTAL"})
        EXPECT_TRUE(document.textLines().filter(QLatin1StringView(label)).isEmpty()) << label;
    EXPECT_TRUE(document.blocksOf(EscPosBlock::Kind::barcode).isEmpty());
}

TEST(ReceiptEscPosEncoder, TestReceiptOnARasterPrinterIsOneBitmap)
{
    const QByteArray bytes =
        ReceiptEscPosEncoder().encode(ReceiptPrintJob::test(std::nullopt), pocketPrinter);
    // The wake bytes and the twelve zeros come before the reset, so the printer is awake by the
    // time the first real command arrives.
    ASSERT_TRUE(bytes.startsWith(QByteArray("\x10\xFF\xF1\x03", 4) + QByteArray(12, '\0') + INIT));
    const EscPosDocument document = decodeEscPos(bytes);
    ASSERT_EQ(document.images().size(), 1);
    EXPECT_EQ(document.textLines(), QStringList{QString()}); // the feed after the image
    const QImage page = document.images().value(0);
    // A bitmap takes the full 576 dots, although this job has no layout to ask for the wide paper.
    EXPECT_EQ(page.width(), 576);
    // The service adds the feed and cut after each copy, so a cut here would cut the paper twice.
    EXPECT_FALSE(document.cut);
    // Saved for a person to look at. The test does not depend on the file.
    page.save(QDir(printerTestOutputDir()).filePath(QStringLiteral("test-receipt-raster.png")));
}

// A printer that takes only images gets a receipt as its test receipt prints: woken, then one
// bitmap of the paper with every line on it, and its feed and cut from the printer service.
TEST(ReceiptEscPosEncoder, AReceiptOnARasterPrinterIsOneBitmapOfItsPaper)
{
    const ReceiptPrintJob &job = goldenCases[1].job;
    const QByteArray bytes = ReceiptEscPosEncoder().encode(job, pocketPrinter);
    ASSERT_TRUE(bytes.startsWith(QByteArray("\x10\xFF\xF1\x03", 4) + QByteArray(12, '\0') + INIT));
    const EscPosDocument document = decodeEscPos(bytes);
    ASSERT_EQ(document.images().size(), 1);
    EXPECT_EQ(document.textLines(), QStringList{QString()}); // the feed after the image
    EXPECT_FALSE(document.cut);
    const QImage paper = document.images().value(0);
    paper.save(QDir(printerTestOutputDir()).filePath(QStringLiteral("receipt-raster.png")));
    EXPECT_EQ(paper.width(), 576);
    // The same paper the text receipt prints on a thermal printer, line for line.
    const QByteArray text = ReceiptEscPosEncoder().encode(job, thermalPrinter);
    // Draws the text receipt at 48 columns on 576 dots, the same 12 dots per column. A line lost
    // or added in the bitmap would show as a different height.
    const QImage expected = EscPosPaper::image(text, 48, 576);
    EXPECT_EQ(paper.height(), expected.height());
}

TEST(ReceiptEscPosEncoder, HindiItemNameIsPrintedAsARasterLine)
{
    const QString hindiName = QStringLiteral("बासमती चावल");
    ReceiptPrintJob job = goldenCases[0].job;
    job.items = {{hindiName, QStringLiteral("2"), QStringLiteral("kg"), 90}};
    const QByteArray bytes = ReceiptEscPosEncoder().encode(job, thermalPrinter);

    EXPECT_FALSE(bytes.contains(hindiName.toUtf8()));
    const EscPosDocument document = decodeEscPos(bytes);
    const QList<QImage> images = document.images();
    // Name, quantity and price share one image, as the name is short enough for a single line.
    ASSERT_EQ(images.size(), 1);
    const QImage line = images.first();
    line.save(QDir(printerTestOutputDir()).filePath(QStringLiteral("hindi-item-line.png")));
    EXPECT_EQ(line.width(), 384);
    // Ink at the left (the name and quantity) and at the right edge (the price).
    const auto inkBetween = [&line](int from, int to) {
        // Counts the dark pixels in the columns from the first bound up to, but not including, the
        // second. A grey value below 128 counts as ink.
        int dark = 0;
        for (int y = 0; y < line.height(); ++y)
            for (int x = from; x < to; ++x)
                dark += qGray(line.pixel(x, y)) < 128;
        return dark;
    };
    EXPECT_GT(inkBetween(0, 120), 100);
    EXPECT_GT(inkBetween(300, 384), 50);
    // The empty strip between the two proves that the price is pushed to the right edge and does
    // not simply follow the name.
    EXPECT_EQ(inkBetween(200, 280), 0);
    // The rest of the receipt stays text, "Rs." included.
    const QStringList lines = document.textLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("TOTAL                     Rs. 90")));
}

TEST(EscPosWriter, AHindiLineWiderThanThePaperWrapsInsideItsImageInsteadOfBeingCut)
{
    const auto imageOf = [](const QString &line, EscPosWriter::CharacterSize size) {
        // A writer of 32 columns, which is 384 dots. The helper answers a null image unless
        // exactly one was printed, so a line split into several images is caught by the null
        // checks below.
        EscPosWriter writer(32);
        writer.characterSize(size);
        writer.text(line + u'\n');
        const QList<QImage> images = decodeEscPos(writer.takeBytes()).images();
        return images.size() == 1 ? images.first() : QImage();
    };
    const auto inkRows = [](const QImage &image, int from, int to) {
        // Counts the pixel rows that have ink somewhere. The inner loop stops at the first dark
        // pixel, so a row adds one at most.
        int rows = 0;
        for (int y = from; y < to; ++y) {
            bool ink = false;
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = qGray(image.pixel(x, y)) < 128;
            rows += ink;
        }
        return rows;
    };
    // Six repeats make the line far wider than the paper in either size. The last blank is trimmed
    // so that it can't take part in the wrapping.
    const QString words = QStringLiteral("मूंग दाल प्रीमियम ").repeated(6).trimmed();
    for (const auto size :
         {EscPosWriter::CharacterSize::normal, EscPosWriter::CharacterSize::big}) {
        const QImage oneLine = imageOf(QStringLiteral("मूंग दाल"), size);
        const QImage wrapped = imageOf(words, size);
        ASSERT_FALSE(oneLine.isNull());
        ASSERT_FALSE(wrapped.isNull());
        EXPECT_EQ(wrapped.width(), 384);
        // The wrapped image must be a whole number of single lines high, or the division below
        // would not give the number of lines.
        ASSERT_EQ(wrapped.height() % oneLine.height(), 0);
        const int lines = wrapped.height() / oneLine.height();
        // Characters of double width fill the paper twice as fast, so the big size needs at least
        // twice as many lines.
        EXPECT_GE(lines, size == EscPosWriter::CharacterSize::big ? 4 : 2);
        for (int line = 0; line < lines; ++line)
            EXPECT_GT(inkRows(wrapped, line * oneLine.height(), (line + 1) * oneLine.height()), 8)
                << "line " << line;
    }
}

TEST(ReceiptEscPosEncoder, HindiShopNameIsARasterTitleAtTheTitleSize)
{
    ReceiptPrintJob job = goldenCases[2].job;
    job.layout->storeName = QStringLiteral("शर्मा किराना");
    const EscPosDocument document =
        decodeEscPos(ReceiptEscPosEncoder().encode(job, thermalPrinter));
    // Only the title needs an image, since the other text of this receipt is ASCII.
    ASSERT_EQ(document.images().size(), 1);
    const QImage title = document.images().first();
    title.save(QDir(printerTestOutputDir()).filePath(QStringLiteral("hindi-title-line.png")));
    // The image spans the whole 32 columns, even though the title is a short, centred text.
    EXPECT_EQ(title.width(), 384);
    EXPECT_FALSE(document.textLines().contains(QStringLiteral("QUILLO Store")));
}

TEST(ReceiptEscPosEncoder, LogoIsARasterImageOfTheTargetWidth)
{
    ReceiptPrintJob job = goldenCases[1].job;
    job.layout->showStoreLogo = true;
    const EscPosDocument wide = decodeEscPos(ReceiptEscPosEncoder().encode(job, thermalPrinter));
    // The shop name and items of this case are ASCII, so the one image has to be the logo.
    ASSERT_EQ(wide.images().size(), 1);
    EXPECT_EQ(wide.images().first().width(), 200);
    // The logo shrinks with the paper: 200 dots of 576 on the wide one, 120 of 384 on the narrow
    // one.
    job.layout->paperWidth = ReceiptPaperWidth::mm58;
    const EscPosDocument narrow = decodeEscPos(ReceiptEscPosEncoder().encode(job, thermalPrinter));
    ASSERT_EQ(narrow.images().size(), 1);
    EXPECT_EQ(narrow.images().first().width(), 120);
}

TEST(ReceiptEscPosEncoder, ReceiptBarcodeIsCodeThirtyNineOfTheUpperCasedNumber)
{
    const EscPosDocument document =
        decodeEscPos(ReceiptEscPosEncoder().encode(goldenCases[1].job, thermalPrinter));
    const QList<EscPosBlock> barcodes = document.blocksOf(EscPosBlock::Kind::barcode);
    ASSERT_EQ(barcodes.size(), 1);
    EXPECT_EQ(barcodes.first().barcodeSystem, 4);
    // The data comes without the NUL that ends it in the command.
    EXPECT_EQ(barcodes.first().data, QByteArray("R-12"));
}
TEST(ReceiptEscPosEncoder, ChoosesTheOutputByTheLastConnectedPrinter)
{
    // The preferences are shared by the whole test process. They are reset before and after, so
    // that the printer name neither comes from another test nor leaks into one.
    SharedPref::resetForTesting();
    (void)SharedPref::setString(QStringLiteral("last_connected_printer_name"),
                                QStringLiteral("Pocket 1"));
    const ReceiptEscPosEncoder encoder;
    // With no context given, the encoder takes the printer's name from the preferences at the time
    // of the call. The same encoder object is used for both names, so the name must not be
    // remembered from the first call. The stored value is read straight after setString, without
    // waiting for the save.
    EXPECT_TRUE(decodeEscPos(encoder.encode(ReceiptPrintJob::test(std::nullopt))).startsWithWake);
    (void)SharedPref::setString(QStringLiteral("last_connected_printer_name"),
                                QStringLiteral("BlueThermal 58"));
    const EscPosDocument thermal =
        decodeEscPos(encoder.encode(ReceiptPrintJob::test(std::nullopt)));
    EXPECT_FALSE(thermal.startsWithWake);
    // A text receipt carries its own cut, unlike the bitmap.
    EXPECT_TRUE(thermal.cut);
    SharedPref::resetForTesting();
}
} // namespace
