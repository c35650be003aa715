/*
 * Checks how receipts and labels are turned into ESC/POS raster data for printers that take
 * bitmaps. The tests follow the helper's steps: choosing raster mode by printer name, choosing the
 * width in dots, packing pixels into bits after an 8-byte header, and laying out text lines on a
 * page.
 */
#include "core/services/printer/escpos_decoder.h"
#include "core/services/printer/escpos_raster_helper.h"
#include "core/services/printer/raster_text_font.h"

#include <gtest/gtest.h>

namespace {
TEST(EscPosRasterHelper, RecognisesPocketPrintersByName)
{
    for (const char *name : {"Pocket Printer", "my POCKET", "pOcKeT", "LD0801", "xx-ld0801-yy"})
        EXPECT_TRUE(EscPosRasterHelper::shouldUseRaster(QLatin1StringView(name))) << name;
    for (const char *name : {"", "BlueThermal 58", "Pock et", "LD080"})
        EXPECT_FALSE(EscPosRasterHelper::shouldUseRaster(QLatin1StringView(name))) << name;
}

TEST(EscPosRasterHelper, PrintWidthFollowsPrinterAndPaper)
{
    using enum ReceiptPaperWidth;
    // A pocket printer's name overrides the paper width for receipts, while its labels stay at 384
    // dots.
    EXPECT_EQ(EscPosRasterHelper::resolvePrintWidth(mm58, QStringLiteral("Pocket")), 576);
    EXPECT_EQ(EscPosRasterHelper::resolvePrintWidth(std::nullopt, QStringLiteral("LD0801")), 576);
    EXPECT_EQ(EscPosRasterHelper::resolvePrintWidth(mm80, QStringLiteral("Thermal")), 576);
    EXPECT_EQ(EscPosRasterHelper::resolvePrintWidth(mm58, QStringLiteral("Thermal")), 384);
    EXPECT_EQ(EscPosRasterHelper::resolvePrintWidth(a4, QString()), 384);
    EXPECT_EQ(EscPosRasterHelper::resolvePrintWidth(std::nullopt, QString()), 384);
    EXPECT_EQ(EscPosRasterHelper::resolveLabelPrintWidth(QStringLiteral("Pocket")), 384);
}

TEST(EscPosRasterHelper, WakeSequenceIsSixteenBytes)
{
    QByteArray out;
    EscPosRasterHelper::appendPocketPrinterWake(out);
    EXPECT_EQ(out, QByteArray("\x10\xFF\xF1\x03", 4) + QByteArray(12, '\0'));
}

TEST(EscPosRasterHelper, BitmapIsPaddedToWholeBytesWithWhite)
{
    QImage bitmap(380, 2, QImage::Format_ARGB32);
    bitmap.fill(Qt::black);
    QByteArray out;
    EscPosRasterHelper::appendRasterBitmap(out, bitmap);
    // 380 columns are padded to 384, which is 48 bytes a row: 8 header bytes, 96 for two rows and
    // a closing line feed.
    ASSERT_EQ(out.size(), 8 + 48 * 2 + 1);
    // The length is passed because the header contains zero bytes, which would end a plain C
    // string early.
    EXPECT_EQ(out.left(8), QByteArray("\x1D\x76\x30\x00\x30\x00\x02\x00", 8));
    EXPECT_EQ(static_cast<quint8>(out.at(8 + 46)), 0xFF);
    EXPECT_EQ(static_cast<quint8>(out.at(8 + 47)), 0xF0); // four white columns at the right
    EXPECT_EQ(out.back(), '\n');
}

TEST(EscPosRasterHelper, PixelsPrintBlackByColourAndAlpha)
{
    // Pairs sit on either side of each limit: a grey of 200 stays white, while one channel at 199
    // is enough for black; black at alpha 30 stays white, at 31 it prints.
    const std::pair<QColor, bool> cases[] = {
        {QColor(190, 190, 190, 255), true}, {QColor(210, 210, 210, 255), false},
        {QColor(0, 0, 0, 30), false},       {QColor(0, 0, 0, 31), true},
        {QColor(199, 200, 200, 255), true}, {QColor(200, 200, 200, 255), false},
    };
    for (const auto &[colour, black] : cases) {
        QImage pixel(1, 1, QImage::Format_ARGB32);
        pixel.setPixelColor(0, 0, colour);
        QByteArray out;
        EscPosRasterHelper::appendRasterImage(out, pixel, EscPosRasterHelper::textDarkBelow);
        // The first byte after the header holds the single pixel in its highest bit, hence 0x80.
        EXPECT_EQ(static_cast<quint8>(out.at(8)), black ? 0x80 : 0x00)
            << colour.name(QColor::HexArgb).toStdString();
    }
}

TEST(EscPosRasterHelper, TextPageHeightCountsLinesAndHalfLines)
{
    // Taken from the font itself, so the expected heights follow a change of font size.
    const int step = RasterTextFont::lineHeight() + 12;
    const QImage four = EscPosRasterHelper::renderTextPage(
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}, 576);
    EXPECT_EQ(four.size(), QSize(576, step * 4 + 48));
    const QImage withGap = EscPosRasterHelper::renderTextPage(
        {QStringLiteral("a"), QString(), QStringLiteral("b")}, 384);
    EXPECT_EQ(withGap.height(), step * 3 + 48);
    // The second line starts half a line below the first.
    int lastInkRow = -1;
    // Rows run downwards, so the last assignment leaves the lowest row with ink; with no ink it
    // stays -1 and the lower bound fails.
    for (int y = 0; y < withGap.height(); ++y)
        for (int x = 0; x < 80; ++x)
            if (qGray(withGap.pixel(x, y)) < 128)
                lastInkRow = y;
    EXPECT_LT(lastInkRow, 24 + step + step / 2 + RasterTextFont::lineHeight());
    EXPECT_GT(lastInkRow, 24 + step + step / 2);
}
} // namespace
