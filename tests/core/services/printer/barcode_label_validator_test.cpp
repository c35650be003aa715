/*
 * Pins down how a stored barcode text becomes a printable symbol and how a product becomes a label
 * job. Tables of raw texts go through BarcodeLabelValidator::resolve, which returns a symbology
 * with the text to encode or throws BarcodeFormatError with an exact message. The pattern tests
 * then check the element widths behind EAN-13 and Code 39, and the job tests check that
 * fromProduct stores the resolved symbol and refuses a barcode it cannot use.
 */
#include "core/services/printer/barcode_patterns.h"
#include "core/services/printer/label_print_job.h"

#include <gtest/gtest.h>

namespace {
// The raw text goes into resolve as stored; the other two fields are compared with the result as
// one ResolvedBarcode, so a row passes when both match.
struct ResolveCase
{
    QString raw;
    BarcodeLabelSymbology symbology;
    QString encodedValue;
};

TEST(BarcodeLabelValidator, ResolvesEachKindOfStoredBarcode)
{
    using enum BarcodeLabelSymbology;
    const QString longText(49, u'A');
    // Digits come first: 8, 11 and 12 digits are padded with zeros to 12, so 12345670 becomes
    // 000012345670, and a valid 13-digit code loses its check digit. Runs of 7 or 14 digits fall
    // to Code 39, which upper-cases its text. Web addresses go to QR with their case kept. Blanks
    // alone do not force QR: 24 characters with blanks stay Code 39, 26 do not.
    const ResolveCase cases[] = {
        {QStringLiteral("590123412345"), ean13, QStringLiteral("590123412345")},
        {QStringLiteral("5901234123457"), ean13, QStringLiteral("590123412345")},
        {QStringLiteral("  12345670 "), ean13, QStringLiteral("000012345670")},
        {QStringLiteral("12345678901"), ean13, QStringLiteral("012345678901")},
        {QStringLiteral("1234567"), code39, QStringLiteral("1234567")},
        {QStringLiteral("12345678901234"), code39, QStringLiteral("12345678901234")},
        {QStringLiteral("ab-12-cd"), code39, QStringLiteral("AB-12-CD")},
        {QStringLiteral("x.y $/+%"), code39, QStringLiteral("X.Y $/+%")},
        {QStringLiteral("HTTPS://shop.example/p"), qr, QStringLiteral("HTTPS://shop.example/p")},
        {QStringLiteral("http://a"), qr, QStringLiteral("http://a")},
        {QStringLiteral("rice basmati 5 kg bag 2026"), qr,
         QStringLiteral("rice basmati 5 kg bag 2026")}, // 26 characters with blanks
        {longText, qr, longText},
        {QStringLiteral("RICE BASMATI 5 KG BAG 20"), code39,
         QStringLiteral("RICE BASMATI 5 KG BAG 20")}, // 24 characters with blanks
        {QString(42, u'7') + u'X', code39, QString(42, u'7') + u'X'},
    };
    for (const ResolveCase &expected : cases) {
        const ResolvedBarcode resolved = BarcodeLabelValidator::resolve(expected.raw);
        EXPECT_EQ(resolved, (ResolvedBarcode{expected.symbology, expected.encodedValue}))
            << expected.raw.toStdString();
    }
}

TEST(BarcodeLabelValidator, RefusesWhatNoSymbologyCarries)
{
    // Messages quote the trimmed text in its own case, so " ab#12 " is reported as ab#12. The
    // 13-digit row ends in 8 where the check digit is 7. 44 letters are one more than the 43
    // characters accepted as Code 39 above, yet too few for the QR route that 49 take.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("   "), QStringLiteral("Barcode is empty")},
        {QStringLiteral("5901234123458"),
         QStringLiteral("Invalid EAN-13 check digit for 5901234123458")},
        {QStringLiteral(" ab#12 "),
         QStringLiteral("Barcode contains unsupported characters for Code 39: ab#12")},
        {QStringLiteral("चावल"),
         QStringLiteral("Barcode contains unsupported characters for Code 39: चावल")},
        {QString(44, u'A'),
         QStringLiteral("Barcode is too long for Code 39: ") + QString(44, u'A')},
    };
    for (const auto &[raw, message] : cases) {
        try {
            BarcodeLabelValidator::resolve(raw);
            ADD_FAILURE() << "accepted " << raw.toStdString();
        } catch (const BarcodeFormatError &error) {
            EXPECT_EQ(error.message(), message);
        }
    }
}

TEST(BarcodePatterns, EanCheckDigitAndModules)
{
    // Weights alternate 1 and 3 from the left: 17 + 3 * 22 = 83 for the first code, and 7 more
    // reach the next multiple of ten.
    EXPECT_EQ(BarcodePatterns::ean13CheckDigit(u"590123412345"), 7);
    EXPECT_EQ(BarcodePatterns::ean13CheckDigit(u"400638133393"), 1);
    const QString modules = BarcodePatterns::ean13Modules(u"5901234123457");
    EXPECT_EQ(modules.size(), 95);
    EXPECT_TRUE(modules.startsWith(u"101"));
    // The centre guard follows the 3-module start guard and six digits of 7 modules each: 3 + 42 =
    // 45.
    EXPECT_EQ(modules.mid(45, 5), QStringLiteral("01010"));
    EXPECT_TRUE(modules.endsWith(u"101"));
}

TEST(BarcodePatterns, CodeThirtyNineCharactersAreSixteenNarrowUnitsWide)
{
    const QList<int> elements = BarcodePatterns::code39Elements(QStringLiteral("a1#"));
    // "*A1*": the hash sign is not in the table and is skipped.
    EXPECT_EQ(elements.size(), 4 * 10);
    // A character has six narrow elements, three wide ones of three units and a one-unit gap: 6 +
    // 9 + 1 = 16.
    EXPECT_EQ(std::accumulate(elements.begin(), elements.end(), 0), 4 * 16);
}

TEST(LabelPrintJob, FromProductTrimsTheBarcodeAndFormatsThePrice)
{
    const LabelPrintJob job =
        LabelPrintJob::fromProduct(QStringLiteral("Toor Dal"), QStringLiteral("TD-1"), 45.5,
                                   QStringLiteral("  590123412345 "), std::nullopt);
    // The blanks round the barcode are gone from the job itself, not just from the encoded value,
    // and the price gets two decimals.
    EXPECT_EQ(job, (LabelPrintJob{.name = QStringLiteral("Toor Dal"),
                                  .barcode = QStringLiteral("590123412345"),
                                  .skuText = QStringLiteral("SKU: TD-1"),
                                  .mrpText = QStringLiteral("MRP: Rs. 45.50"),
                                  .shopMark = std::nullopt,
                                  .copies = 1,
                                  .symbology = BarcodeLabelSymbology::ean13,
                                  .encodedValue = QStringLiteral("590123412345")}));
    EXPECT_EQ(LabelPrintJob::fromProduct(QString(), QString(), 120, QStringLiteral("AB"),
                                         QStringLiteral("Asha"))
                  .mrpText,
              QStringLiteral("MRP: Rs. 120.00"));
}

TEST(LabelPrintJob, FromProductRefusesAMissingOrBlankBarcode)
{
    // An absent barcode and one of blanks must fail alike, with an empty value in the error even
    // for the three blanks.
    for (const std::optional<QString> &barcode :
         {std::optional<QString>(), std::optional<QString>(QStringLiteral("   "))}) {
        try {
            LabelPrintJob::fromProduct(QStringLiteral("Salt"), QString(), 20, barcode,
                                       std::nullopt);
            ADD_FAILURE() << "accepted a blank barcode";
        } catch (const InvalidArgumentError &error) {
            EXPECT_EQ(error.name(), QStringLiteral("product.barcode"));
            EXPECT_EQ(error.message(), QStringLiteral("cannot be empty"));
            EXPECT_EQ(error.value(), QString());
        }
    }
    // A barcode that is present but has a wrong check digit gives the format error instead of the
    // argument error.
    EXPECT_THROW(LabelPrintJob::fromProduct(QStringLiteral("Salt"), QString(), 20,
                                            QStringLiteral("5901234123458"), std::nullopt),
                 BarcodeFormatError);
}
} // namespace
