// The live preview is the receipt as printed: for the same settings, what the preview draws
// and what the printer (the capture device) receives decode to the same lines, images and
// barcode.
#include "core/services/printer/escpos_decoder.h"
#include "core/testing/printer_rig.h"
#include "features/receipt_settings/presentation/cubits/receipt_settings_cubit.h"
#include "features/receipt_settings/presentation/preview/receipt_paper_item.h"
#include "features/receipt_settings/presentation/preview/receipt_preview_job.h"
#include "receipt_settings_test_support.h"
#include "scripted_printer_service.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Compares the receipt preview with a print made from the same settings. The cubit turns its
// settings into printer bytes for the preview, while printed() sends a job for those settings
// through the rig's printer service into a capture file; both byte streams are then decoded and
// their text lines, images and barcodes compared. The other tests check that single settings reach
// the preview bytes, and how the paper item treats dividers, an unknown command and double-width
// type.
class ReceiptPreviewTest : public ::testing::Test
{
protected:
    // What the capture device received for one print of the preview's receipt.
    EscPosDocument printed(const ReceiptSettings &settings)
    {
        // Removes the capture of the case before, so that a print which writes nothing fails at
        // opening the file and cannot pass on old bytes.
        QFile::remove(captureFile);
        PrinterRig rig(chooseBluetoothPlatform(captureFile),
                       dir.filePath(QStringLiteral("socket")));
        const auto devices = valueOf(rig.service->scanDevices());
        // EXPECT and not ASSERT, because the fatal macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_TRUE(devices && devices->size() == 1);
        EXPECT_FALSE(settle(rig.service->connect(devices->constFirst())).error);
        EXPECT_FALSE(settle(rig.service->printReceipt(ReceiptPreviewJob::of(settings))).error);
        EXPECT_FALSE(settle(rig.service->disconnect()).error);
        QFile file(captureFile);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return decodeEscPos(file.readAll());
    }

    ReceiptSettingsStandIn standIn;
    // Must stay declared before captureFile, whose initialiser asks it for a path; members are
    // built in order of declaration.
    QTemporaryDir dir;
    QString captureFile = dir.filePath(QStringLiteral("receipt.bin"));
};

// Keeps order and repeats, so comparing two of these lists checks the number, sequence and content
// of the barcodes.
QList<QByteArray> barcodes(const EscPosDocument &document)
{
    QList<QByteArray> data;
    for (const EscPosBlock &block : document.blocksOf(EscPosBlock::Kind::barcode))
        data.append(block.data);
    return data;
}

} // namespace

TEST_F(ReceiptPreviewTest, ThePreviewDrawsWhatThePrinterReceives)
{
    // The compared prints do not go through this scripted printer; printed() makes its own
    // connection through the rig.
    ReceiptSettingsCubit cubit(std::make_shared<ScriptedPrinterService>(), standIn.repository(),
                               {});
    cubit.hydrateFromCacheIfAvailable();
    settle(cubit.loadSettings());
    ASSERT_TRUE(cubit.state().settings.has_value());

    // The cases run in order on one cubit and their edits add up: the last one still has the 58 mm
    // paper and the Hindi header of the one before. Reordering them changes what is covered.
    const struct
    {
        const char *name;
        std::function<void()> edit;
        QString expectedLine; // a line the receipt must now hold
    } cases[] = {
        {"as loaded", [] {}, QStringLiteral("Thank you for shopping!")},
        {"80 mm, large type, every row",
         [&] {
             cubit.updatePaperWidth(QStringLiteral("mm80"));
             cubit.updateFontSize(QStringLiteral("large"));
             cubit.toggleShowCashierName(true);
             cubit.toggleShowBarcode(true);
             cubit.toggleShowStoreLogo(true);
         },
         QStringLiteral("Cashier")},
        {"58 mm, a Hindi header, thermal look",
         [&] {
             cubit.updatePaperWidth(QStringLiteral("mm58"));
             cubit.updateFontSize(QStringLiteral("small"));
             cubit.updateTemplate(QStringLiteral("thermal"));
             cubit.updateHeaderMessage(QStringLiteral("शुद्ध और ताज़ा"));
             cubit.updateFooterMessage(QStringLiteral("Exchange in 7 days"));
         },
         QStringLiteral("Exchange in 7 days")},
        {"nothing optional",
         [&] {
             for (const char *flag : {"showStoreLogo", "showGstNumber", "showCashierName",
                                      "showCustomerDetails", "showBarcode"})
                 cubit.setFlag(QString::fromLatin1(flag), false);
             cubit.updateFooterMessage(QString());
         },
         QStringLiteral("Visit again . Powered by QUILLO")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        c.edit();
        ReceiptPaperItem paper;
        paper.setBytes(cubit.previewBytes());
        paper.setColumns(cubit.previewColumns());

        const EscPosDocument preview = decodeEscPos(cubit.previewBytes());
        // The settings are read after the edit, so the print and the preview start from the same
        // state.
        const EscPosDocument capture = printed(*cubit.state().settings);
        EXPECT_EQ(paper.textLines(), capture.textLines());
        EXPECT_EQ(preview.images(), capture.images());
        EXPECT_EQ(barcodes(preview), barcodes(capture));
        // Equality alone would also hold if an edit reached neither side, so the edited text
        // itself is looked for. This is a substring search: "Cashier" may be part of a longer
        // line.
        EXPECT_TRUE(paper.textLines().join(u'\n').contains(c.expectedLine));
        EXPECT_GT(ReceiptPaperItem::documentHeight(preview, cubit.previewColumns(), 300), 0);
    }
}

TEST_F(ReceiptPreviewTest, ThePreviewFollowsTheSettingsThatChangeThePrint)
{
    ReceiptSettingsCubit cubit(std::make_shared<ScriptedPrinterService>(), standIn.repository(),
                               {});
    settle(cubit.loadSettings());
    cubit.updatePaperWidth(QStringLiteral("mm80"));
    EXPECT_EQ(cubit.previewColumns(), 48);
    const QStringList wide = decodeEscPos(cubit.previewBytes()).textLines();
    // The item row must fill the paper exactly, 48 characters at this width; a row still laid out
    // for narrower paper would be shorter.
    EXPECT_TRUE(std::any_of(wide.begin(), wide.end(), [](const QString &line) {
        return line.startsWith(QStringLiteral("Basmati Rice")) && line.size() == 48;
    }));
    cubit.toggleShowBarcode(true);
    // Comparing the whole list demands exactly one barcode, holding the sample receipt's number.
    EXPECT_EQ(barcodes(decodeEscPos(cubit.previewBytes())),
              QList<QByteArray>{ReceiptPreviewJob::sampleReceiptNumber().toLatin1()});
    cubit.updateHeaderMessage(QStringLiteral("Open 7 to 10"));
    EXPECT_TRUE(
        decodeEscPos(cubit.previewBytes()).textLines().contains(QStringLiteral("Open 7 to 10")));
}

TEST(ReceiptPaperItem, TellsDividersFromTextAndDrawsNothingForBrokenBytes)
{
    ReceiptPaperItem paper;
    paper.setBytes(QByteArray("\x1B\x7F", 2)); // an unknown command
    EXPECT_TRUE(paper.textLines().isEmpty());
    EXPECT_EQ(paper.implicitHeight(), 0);

    EXPECT_TRUE(ReceiptPaperItem::isDivider(QStringLiteral("- - - - - - - -")));
    // A leading dash does not make a divider: a negative amount has to stay text.
    EXPECT_FALSE(ReceiptPaperItem::isDivider(QStringLiteral("-Rs. 20")));
    EXPECT_FALSE(ReceiptPaperItem::isDivider(QStringLiteral("Discount")));
}

TEST(ReceiptPaperItem, PaperImageDrawsDoubleWidthDividersAcrossThePaper)
{
    // Large type on 58 mm paper: a divider of sixteen double-width characters.
    const QByteArray bytes = QByteArray("\x1B\x40\x1B\x21\x30", 5) + "- - - - - - - - \n";
    // 32 columns of 12 dots make the 384 dots of width, and sixteen characters of 24 dots fill
    // them exactly.
    const QImage paper = ReceiptPaperItem::paperImage(bytes, 32);
    ASSERT_EQ(paper.width(), 384);
    EXPECT_EQ(paper.height(), 48); // one double-height line of 24-dot characters
    // Counts the pixels darker than gray 200 from column fromX to the right edge, over the full
    // height.
    const auto inkFrom = [&paper](int fromX) {
        int ink = 0;
        for (int y = 0; y < paper.height(); ++y)
            for (int x = fromX; x < paper.width(); ++x)
                ink += qGray(paper.pixel(x, y)) < 200;
        return ink;
    };
    // At single width the divider would end at 16 × 12 = 192 dots. Doubled, its last dash is the
    // fifteenth character and starts at 14 × 24 = 336, so ink beyond 300 proves the doubling.
    EXPECT_GT(inkFrom(300), 0);
}
