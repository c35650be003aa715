/*
 * Checks how receipt settings travel between the service's JSON and the entity, in both
 * directions. Most tests go through one helper that parses a text, reads it with a given shop name
 * and returns the entity, which is then compared; the writing tests take an entity back to JSON
 * and compare text, key order included. Together they fix the rules for absent, null, unknown,
 * out-of-range and wrongly typed values. One test also uses the stored preferences, and resets
 * them before and after. The last two check copying, hashing and id lookup on the entity's own
 * types.
 */
#include "core/storage/shared_pref.h"
#include "core/utils/json_reader.h"
#include "features/receipt_settings/data/models/receipt_settings_model.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {
// A text that is not valid JSON gives an empty object, so a typing error in a test's document
// reads as the defaults and does not fail here.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// Passing the shop name keeps the result apart from the name in the stored preferences.
ReceiptSettings read(const char *json, const QString &shopName = QStringLiteral("Asha Kirana"))
{
    return ReceiptSettingsModel::fromJson(parse(json), shopName).toEntity();
}

TEST(ReceiptSettingsModel, EmptyDocumentGivesTheDefaults)
{
    const ReceiptSettings settings = read("{}");
    // Members left out here keep the struct's own defaults, so the comparison covers them too.
    ReceiptSettings expected{
        .selectedTemplate = ReceiptTemplateType::classic,
        .headerMessage = QStringLiteral("Quality you can trust"),
        .footerMessage = QStringLiteral("Visit again . Powered by QUILLO"),
        .printerConnection = PrinterConnectionType::bluetooth,
        .autoPrintOnSale = true,
        .paperWidth = ReceiptPaperWidth::mm58,
        .fontSize = ReceiptFontSize::small,
        .printCopies = 1,
        .storeName = QStringLiteral("Asha Kirana"),
        .storeInitials = QStringLiteral("AS"),
        .previewData =
            ReceiptPreviewData::sample(QStringLiteral("Asha Kirana"), QStringLiteral("AS")),
    };
    EXPECT_EQ(settings, expected);
    EXPECT_EQ(settings.templateOptions.size(), 4);
    EXPECT_EQ(settings.templateOptions.at(3),
              (ReceiptTemplateOption{ReceiptTemplateType::detailed, QStringLiteral("list_alt"),
                                     0xFFF97316}));
    EXPECT_EQ(settings.previewData.items.size(), 3);
}

TEST(ReceiptSettingsModel, EveryKeyIsReadFromTheDocumentOrItsData)
{
    // The values are chosen to differ from the defaults, such as USB against bluetooth and 3
    // copies against 1, so a key that was not read would show. The paired device is the exception:
    // it stands in the document and must still come out as none.
    const char *body = R"({"receiptTemplate": "THERMAL", "headerText": "Fresh daily",
        "footerText": "See you", "printerConnection": "USB", "autoPrintDigital": false,
        "automaticWeight": true, "whatsappReceiptEnabled": true, "emailReceiptEnabled": true,
        "paperWidth": "MM_80", "fontSize": "LARGE", "printCopies": 3,
        "showLogoOnInvoice": true, "showGstinOnInvoice": true, "showCashierOnInvoice": true,
        "showCustomerOnInvoice": true, "showBarcodeOnInvoice": true, "showTax": true,
        "pairedDeviceName": "ignored"})";
    const ReceiptSettings expected{
        .selectedTemplate = ReceiptTemplateType::thermal,
        .headerMessage = QStringLiteral("Fresh daily"),
        .footerMessage = QStringLiteral("See you"),
        .printerConnection = PrinterConnectionType::usb,
        .pairedDeviceName = std::nullopt,
        .autoPrintOnSale = false,
        .automaticWeight = true,
        .whatsappReceipt = true,
        .emailReceipt = true,
        .paperWidth = ReceiptPaperWidth::mm80,
        .fontSize = ReceiptFontSize::large,
        .printCopies = 3,
        .showStoreLogo = true,
        .showGstNumber = true,
        .showCashierName = true,
        .showCustomerDetails = true,
        .showBarcode = true,
        .showTax = true,
        .storeName = QStringLiteral("Asha Kirana"),
        .storeInitials = QStringLiteral("AS"),
        .previewData =
            ReceiptPreviewData::sample(QStringLiteral("Asha Kirana"), QStringLiteral("AS")),
    };
    EXPECT_EQ(read(body), expected);
    // The same settings inside the service's envelope: the object under "data" is read in place of
    // the outer one.
    const QByteArray wrapped = QByteArray(R"({"success": true, "data": )") + body + "}";
    EXPECT_EQ(read(wrapped.constData()), expected);
    // A null "data" counts as no envelope, so the outer object itself is read.
    EXPECT_EQ(read(R"({"data": null, "showTax": true})").showTax, true);
}

// The shop's GST number is the shop's business details', never a member of this document.
TEST(ReceiptSettingsModel, AGstinInTheDocumentIsNotTheShops)
{
    EXPECT_EQ(read(R"({"gstin": "29ABCDE1234F1Z5", "showGst": true})").gstin, QString());
}

// A stored count outside the copies the page offers would print nothing or a pile of paper.
TEST(ReceiptSettingsModel, PrintCopiesAreKeptToTheirRange)
{
    // Counts below 1 become 1 and counts above 5 become 5. The last one does not fit in 32 bits
    // and must be limited before it is narrowed: wrapped first, 1e12 would turn into -727379968
    // and end as 1.
    const struct
    {
        const char *json;
        int copies;
    } cases[] = {
        {R"({"printCopies": 0})", 1},    {R"({"printCopies": -3})", 1},
        {R"({"printCopies": 3})", 3},    {R"({"printCopies": 5})", 5},
        {R"({"printCopies": 6})", 5},    {R"({"printCopies": 1000000})", 5},
        {R"({"printCopies": 1e12})", 5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(read(c.json).printCopies, c.copies) << c.json;
}

// An absent id and an unknown one fall back differently: the template to classic or modern, the
// font size to small or medium, the paper to 58 mm or 80 mm. Case does not matter to the reader,
// so "Detailed" and "Small" are found.
TEST(ReceiptSettingsModel, IdsFallBackByTheirOwnRules)
{
    struct Case
    {
        const char *json;
        ReceiptPaperWidth paper;
        ReceiptTemplateType layout;
        ReceiptFontSize font;
    };
    using enum ReceiptPaperWidth;
    const Case cases[] = {
        {R"({"paperWidth": "MM_58"})", mm58, ReceiptTemplateType::classic, ReceiptFontSize::small},
        {R"({"paperWidth": "A4", "receiptTemplate": "fancy"})", a4, ReceiptTemplateType::modern,
         ReceiptFontSize::small},
        {R"({"paperWidth": "MM80", "fontSize": "huge"})", mm80, ReceiptTemplateType::classic,
         ReceiptFontSize::medium},
        {R"({"paperWidth": "wide", "receiptTemplate": "Detailed", "fontSize": "Small"})", mm80,
         ReceiptTemplateType::detailed, ReceiptFontSize::small},
    };
    for (const Case &c : cases) {
        const ReceiptSettings settings = read(c.json);
        EXPECT_EQ(settings.paperWidth, c.paper) << c.json;
        EXPECT_EQ(settings.selectedTemplate, c.layout) << c.json;
        EXPECT_EQ(settings.fontSize, c.font) << c.json;
    }
    // For the connection, an unknown id gives the same value as an absent one.
    EXPECT_EQ(read(R"({"printerConnection": "carrier pigeon"})").printerConnection,
              PrinterConnectionType::bluetooth);
}

// The short name counts only where the long key is absent or null. An explicit false under the
// long key is an answer and beats a true under the short one.
TEST(ReceiptSettingsModel, InvoiceFlagsWinOverTheirShortNames)
{
    EXPECT_TRUE(read(R"({"showLogo": true})").showStoreLogo);
    EXPECT_FALSE(read(R"({"showLogoOnInvoice": false, "showLogo": true})").showStoreLogo);
    EXPECT_TRUE(read(R"({"showGst": true, "showGstinOnInvoice": null})").showGstNumber);
}

TEST(ReceiptSettingsModel, StoreNameAndInitialsComeFromTheShopName)
{
    EXPECT_EQ(read("{}", QString()).storeName, QStringLiteral("QUILLO Store"));
    EXPECT_EQ(read("{}", QString()).storeInitials, QStringLiteral("QU"));
    // One letter is enough for a name but not for two initials, so the name is kept and the
    // initials fall back.
    EXPECT_EQ(read("{}", QStringLiteral("A")).storeName, QStringLiteral("A"));
    EXPECT_EQ(read("{}", QStringLiteral("A")).storeInitials, QStringLiteral("QU"));
    // The first two letters in capitals, not the first of each word: "meera stores" gives ME and
    // not MS.
    EXPECT_EQ(read("{}", QStringLiteral("meera stores")).storeInitials, QStringLiteral("ME"));
    EXPECT_EQ(read("{}", QStringLiteral("meera stores")).previewData.storeName,
              QStringLiteral("meera stores"));

    // Without a shop name argument, fromJson takes the stored one. The reset here clears what
    // another test may have stored, and the one at the end keeps this name out of later tests.
    SharedPref::resetForTesting();
    (void)SharedPref::setString(QStringLiteral("shopName"), QStringLiteral("Corner Shop"));
    EXPECT_EQ(ReceiptSettingsModel::fromJson(QJsonObject()).storeName,
              QStringLiteral("Corner Shop"));
    SharedPref::resetForTesting();
}

// Values are not converted: "2" is no count, 1 is no switch and 1.5 is no whole number. This
// differs from a number of the right type outside its range, which is limited, and from a null,
// which counts as absent.
TEST(ReceiptSettingsModel, MalformedValuesFailWithATypeError)
{
    for (const char *json :
         {R"({"printCopies": "2"})", R"({"printCopies": 1.5})", R"({"showTax": 1})",
          R"({"autoPrintDigital": "true"})", R"({"headerText": 5})", R"({"paperWidth": false})",
          R"({"data": "settings"})", R"({"data": []})", R"({"showLogo": "yes"})"}) {
        EXPECT_THROW(read(json), JsonTypeError) << json;
    }
}

TEST(ReceiptSettingsModel, WritesTheReceiptKeysInOrder)
{
    ReceiptSettings settings = read("{}").copyWith({
        .selectedTemplate = ReceiptTemplateType::detailed,
        .printerConnection = PrinterConnectionType::wifi,
        .pairedDeviceName = QStringLiteral("Thermal 58"),
        .paperWidth = ReceiptPaperWidth::mm80,
        .fontSize = ReceiptFontSize::large,
        .printCopies = 2,
        .showStoreLogo = true,
        .showCustomerDetails = true,
    });
    // Neither this number nor the paired device's name set above may appear in the written text.
    settings.gstin = QStringLiteral("27ABCDE1234F1Z5");
    // Compared as text, so the order of the keys counts. The logo and GST switches are each
    // written under their short and their long name with the same value, which keeps a reader of
    // either key right.
    EXPECT_EQ(ReceiptSettingsModel::fromEntity(settings).toJson().toJson(),
              QByteArray(R"({"receiptTemplate":"DETAILED","paperWidth":"MM_80",)"
                         R"("fontSize":"LARGE","printCopies":2,)"
                         R"("headerText":"Quality you can trust",)"
                         R"("footerText":"Visit again . Powered by QUILLO","showGst":false,)"
                         R"("showTax":false,"showLogo":true,"printerConnection":"WIFI",)"
                         R"("autoPrintDigital":true,"automaticWeight":false,)"
                         R"("whatsappReceiptEnabled":false,"emailReceiptEnabled":false,)"
                         R"("showLogoOnInvoice":true,"showGstinOnInvoice":false,)"
                         R"("showCashierOnInvoice":false,"showCustomerOnInvoice":true,)"
                         R"("showBarcodeOnInvoice":false})"));
    // Sheet sizes are written without the MM_ prefix that the roll widths carry.
    settings.paperWidth = ReceiptPaperWidth::a4;
    EXPECT_EQ(ReceiptSettingsModel::fromEntity(settings)
                  .toJson()
                  .find(QStringLiteral("paperWidth"))
                  ->toString(),
              QStringLiteral("A4"));
}

TEST(ReceiptSettingsModel, WrittenSettingsReadBackTheSame)
{
    // The empty header must come back empty and not as the default text, so an empty string
    // differs from an absent key.
    const ReceiptSettings original = read(R"({"paperWidth": "MM_80", "fontSize": "MEDIUM",
        "receiptTemplate": "MODERN", "printerConnection": "NONE", "printCopies": 4,
        "showGst": true, "showLogo": true, "showTax": true, "automaticWeight": true,
        "showBarcodeOnInvoice": true, "headerText": "", "footerText": "Bye",
        "defaultGstRate": 5, "pricesIncludeTax": true})");
    const OrderedJson written = ReceiptSettingsModel::fromEntity(original).toJson();
    // The 19 receipt keys, plus the two tax keys that this document gave.
    EXPECT_EQ(written.members().size(), 21u);
    // The shop's name is not among the written keys, so the same one has to be passed again for
    // the two to be equal.
    const ReceiptSettings readBack =
        ReceiptSettingsModel::fromJson(written.toJsonValue().toObject(),
                                       QStringLiteral("Asha Kirana"))
            .toEntity();
    EXPECT_EQ(readBack, original);
}

// The shop's tax settings share the document: a save sends back what was read, never a constant,
// and sends nothing for a key the service did not give.
TEST(ReceiptSettingsModel, SendsBackTheShopsTaxSettingsAsRead)
{
    // The tax keys are written last, so the end of the text is enough to compare. Each tail begins
    // at the last receipt key, so a tax key that should not be there would show. A rate of 0 is a
    // value and is sent back; a null is not.
    const struct
    {
        const char *document;
        QByteArray writtenTail;
    } cases[] = {
        {R"({"defaultGstRate": 5, "pricesIncludeTax": true})",
         R"("showBarcodeOnInvoice":false,"defaultGstRate":5,"pricesIncludeTax":true})"},
        {R"({"defaultGstRate": 12.5, "pricesIncludeTax": false})",
         R"("showBarcodeOnInvoice":false,"defaultGstRate":12.5,"pricesIncludeTax":false})"},
        {R"({"defaultGstRate": 0})", R"("showBarcodeOnInvoice":false,"defaultGstRate":0})"},
        {R"({"pricesIncludeTax": null})", R"("showBarcodeOnInvoice":false})"},
        {"{}", R"("showBarcodeOnInvoice":false})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.document);
        // Edits that have nothing to do with tax, because the tax values must also survive
        // copyWith.
        const ReceiptSettings edited =
            read(c.document).copyWith({.printCopies = 3, .showStoreLogo = true});
        EXPECT_TRUE(
            ReceiptSettingsModel::fromEntity(edited).toJson().toJson().endsWith(c.writtenTail));
    }
    // Although they are just handed back, these values are checked for their type when read.
    EXPECT_THROW(read(R"({"defaultGstRate": "18"})"), JsonTypeError);
    EXPECT_THROW(read(R"({"pricesIncludeTax": 0})"), JsonTypeError);
}

TEST(ReceiptSettings, CopyWithReplacesOnlyWhatIsGiven)
{
    const ReceiptSettings base = read(R"({"showTax": true})");
    EXPECT_EQ(base.copyWith({}), base);
    const ReceiptSettings paired = base.copyWith({.pairedDeviceName = QStringLiteral("P1")});
    EXPECT_EQ(paired.pairedDeviceName, QStringLiteral("P1"));
    // A null QString is still a given value: the header is replaced, and the paired name, which
    // was not given, stays.
    EXPECT_EQ(paired.copyWith({.headerMessage = QString()}).pairedDeviceName, QStringLiteral("P1"));
    // A member not given means keep, so removing the device needs its own flag, and that flag wins
    // over a name given with it.
    EXPECT_EQ(paired.copyWith({.pairedDeviceName = QStringLiteral("P2"), .clearPairedDevice = true})
                  .pairedDeviceName,
              std::nullopt);
    const ReceiptSettings changed =
        base.copyWith({.showBarcode = true, .storeLogoUrl = QStringLiteral("https://x/logo.png")});
    EXPECT_TRUE(changed.showBarcode);
    EXPECT_TRUE(changed.showTax);
    EXPECT_EQ(changed.storeLogoUrl, QStringLiteral("https://x/logo.png"));
    EXPECT_NE(changed, base);
    // Unequal values may share a hash in general; this checks that these two, which differ in
    // barcode and logo, do not.
    EXPECT_NE(qHash(changed), qHash(base));
    EXPECT_EQ(qHash(base.copyWith({})), qHash(base));
}

// The lookup itself does not fold case: "Thermal" and "A5" count as unknown and give the
// fallbacks, modern and 80 mm. The model's reader accepts ids such as "THERMAL", so the ids need
// adapting before they get here.
TEST(ReceiptSettingsEnums, FromIdIsExactAndCaseSensitive)
{
    EXPECT_EQ(ReceiptTemplateTypeX::fromId(QStringLiteral("thermal")),
              ReceiptTemplateType::thermal);
    EXPECT_EQ(ReceiptTemplateTypeX::fromId(QStringLiteral("Thermal")), ReceiptTemplateType::modern);
    EXPECT_EQ(PrinterConnectionTypeX::fromId(QStringLiteral("none")), PrinterConnectionType::none);
    EXPECT_EQ(PrinterConnectionTypeX::fromId(QString()), PrinterConnectionType::bluetooth);
    EXPECT_EQ(ReceiptPaperWidthX::fromId(QStringLiteral("a5")), ReceiptPaperWidth::a5);
    EXPECT_EQ(ReceiptPaperWidthX::fromId(QStringLiteral("A5")), ReceiptPaperWidth::mm80);
    EXPECT_EQ(ReceiptFontSizeX::fromId(QStringLiteral("large")), ReceiptFontSize::large);
    EXPECT_EQ(ReceiptFontSizeX::fromId(QStringLiteral("xl")), ReceiptFontSize::medium);
}
} // namespace
