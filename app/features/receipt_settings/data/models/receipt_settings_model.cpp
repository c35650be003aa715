/*
 * Converts receipt settings between the service's JSON, this model and the entity the app works
 * with. Incoming JSON passes through fromJson, which fills absent members with defaults and turns
 * the service's upper-case ids into lower-case ones; toEntity then maps the ids to enums. Saving
 * goes the other way, through fromEntity and toJson, which restores the service's spelling. The
 * store name and initials do not come from the document but from the shop name, given by the
 * caller or read from the settings store.
 */
#include "features/receipt_settings/data/models/receipt_settings_model.h"

#include "core/storage/shared_pref.h"
#include "core/utils/json_reader.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {
// Lower-cases the service's ids so they match the model's: "CLASSIC" is read as "classic". The
// fallback is used as given, so it must already be in lower case.
QString lowerText(const QJsonObject &body, QStringView key, const QString &fallback)
{
    const std::optional<QString> text = Json::strictText(body, key);
    return text ? text->toLower() : fallback;
}

bool flagOf(const QJsonObject &body, QStringView key, bool fallback)
{
    return Json::strictFlag(body, key).value_or(fallback);
}

// The first key that is present decides; a present value of another kind fails.
bool flagOfFirst(const QJsonObject &body, QStringView key, QStringView alternative, bool fallback)
{
    // Tests whether the key is present, not whether the flag is on. With showLogoOnInvoice false
    // and showLogo true the result is false, and the alternative is not looked at.
    if (const std::optional<bool> value = Json::strictFlag(body, key))
        return *value;
    return flagOf(body, alternative, fallback);
}

// The paper ids that the service spells its own way; it writes the others upper-cased.
constexpr std::array<std::pair<QStringView, QStringView>, 2> serviceSpelledPaperWidths{{
    {u"mm80", u"MM_80"},
    {u"mm58", u"MM_58"},
}};

// The table is searched before lower-casing, because "MM_80" would otherwise become "mm_80" and
// not the id "mm80". The match is exact, including case.
QString paperWidthFromApi(const QString &text)
{
    for (const auto &[id, spelled] : serviceSpelledPaperWidths) {
        if (text == spelled)
            return id.toString();
    }
    return text.toLower();
}

// The reverse of paperWidthFromApi, using the same table so that the two directions cannot drift
// apart: "mm58" is sent as "MM_58", where upper-casing alone would give "MM58". A new id with a
// spelling of its own needs only a new pair in the table.
QString paperWidthToApi(const QString &id)
{
    for (const auto &[paperId, spelled] : serviceSpelledPaperWidths) {
        if (id == paperId)
            return spelled.toString();
    }
    return id.toUpper();
}

// A stored count outside the range the settings offer is read as the nearest count in it.
int copiesOf(const QJsonObject &body)
{
    const std::optional<qint64> copies = Json::strictInteger(body, u"printCopies");
    if (!copies)
        return 1;
    // Clamped while still 64 bits wide, so a huge stored number becomes maxCopies instead of being
    // cut to some other value by the cast to int.
    return static_cast<int>(
        std::clamp<qint64>(*copies, ReceiptSettings::minCopies, ReceiptSettings::maxCopies));
}

QString initialsOf(const QString &storeName)
{
    // A name of one character or none cannot give two letters, so a fixed pair stands in, the same
    // one the default store name yields. Otherwise the first two characters are used, not the
    // first of each word: "Pune Mart" gives "PU".
    return storeName.size() < 2 ? QStringLiteral("QU") : storeName.left(2).toUpper();
}
} // namespace

QString ReceiptSettingsModel::defaultHeaderText()
{
    return QStringLiteral("Quality you can trust");
}

QString ReceiptSettingsModel::defaultFooterText()
{
    return QStringLiteral("Visit again . Powered by QUILLO");
}

QString ReceiptSettingsModel::defaultStoreName()
{
    return QStringLiteral("QUILLO Store");
}

ReceiptSettingsModel ReceiptSettingsModel::fromJson(const QJsonObject &document)
{
    // Takes the name of the shop stored on this device, so the result depends on the settings
    // store as well as on the document. Use the other overload when the name is already known.
    return fromJson(document, SharedPref::getString(QStringLiteral("shopName"), QString()));
}

ReceiptSettingsModel ReceiptSettingsModel::fromJson(const QJsonObject &document,
                                                    const QString &shopName)
{
    // The settings may come wrapped in a "data" object or stand at the top level. Without "data"
    // the document itself is read, so both forms give the same model.
    const QJsonObject body = Json::strictObject(document, u"data").value_or(document);
    // An empty name is replaced before the initials and the preview are made, so all three agree.
    const QString storeName = shopName.isEmpty() ? defaultStoreName() : shopName;
    const QString storeInitials = initialsOf(storeName);
    const std::optional<QString> paperWidth = Json::strictText(body, u"paperWidth");
    // An absent member takes the default beside it; among the plain flags only autoPrintDigital
    // starts as on. The default GST rate and pricesIncludeTax stay empty when absent, which keeps
    // "not set" apart from 0 or false. The paired device name is not read from the document.
    // Designated initializers must follow the order in which the fields are declared.
    return {
        .receiptTemplate = lowerText(body, u"receiptTemplate", QStringLiteral("classic")),
        .headerText = Json::strictText(body, u"headerText").value_or(defaultHeaderText()),
        .footerText = Json::strictText(body, u"footerText").value_or(defaultFooterText()),
        .printerConnection = lowerText(body, u"printerConnection", QStringLiteral("bluetooth")),
        .pairedDeviceName = std::nullopt,
        .autoPrintDigital = flagOf(body, u"autoPrintDigital", true),
        .automaticWeight = flagOf(body, u"automaticWeight", false),
        .whatsappReceiptEnabled = flagOf(body, u"whatsappReceiptEnabled", false),
        .emailReceiptEnabled = flagOf(body, u"emailReceiptEnabled", false),
        .paperWidth = paperWidth ? paperWidthFromApi(*paperWidth) : QStringLiteral("mm58"),
        .fontSize = lowerText(body, u"fontSize", QStringLiteral("small")),
        .printCopies = copiesOf(body),
        .showLogoOnInvoice = flagOfFirst(body, u"showLogoOnInvoice", u"showLogo", false),
        .showGstinOnInvoice = flagOfFirst(body, u"showGstinOnInvoice", u"showGst", false),
        .showCashierOnInvoice = flagOf(body, u"showCashierOnInvoice", false),
        .showCustomerOnInvoice = flagOf(body, u"showCustomerOnInvoice", false),
        .showBarcodeOnInvoice = flagOf(body, u"showBarcodeOnInvoice", false),
        .showTax = flagOf(body, u"showTax", false),
        .storeName = storeName,
        .storeInitials = storeInitials,
        .defaultGstRate = Json::strictNumber(body, u"defaultGstRate"),
        .pricesIncludeTax = Json::strictFlag(body, u"pricesIncludeTax"),
        .previewData = ReceiptPreviewData::sample(storeName, storeInitials),
        .templateOptions = ReceiptTemplateOption::all(),
    };
}

ReceiptSettingsModel ReceiptSettingsModel::fromEntity(const ReceiptSettings &settings)
{
    // Enums become their text ids here, and toJson later changes those to the service's spelling.
    // The entity's storeLogoUrl is not carried over, so a trip through the model and back through
    // toEntity leaves it empty.
    return {
        .receiptTemplate = ReceiptTemplateTypeX::id(settings.selectedTemplate),
        .headerText = settings.headerMessage,
        .footerText = settings.footerMessage,
        .printerConnection = PrinterConnectionTypeX::id(settings.printerConnection),
        .pairedDeviceName = settings.pairedDeviceName,
        .autoPrintDigital = settings.autoPrintOnSale,
        .automaticWeight = settings.automaticWeight,
        .whatsappReceiptEnabled = settings.whatsappReceipt,
        .emailReceiptEnabled = settings.emailReceipt,
        .paperWidth = ReceiptPaperWidthX::id(settings.paperWidth),
        .fontSize = ReceiptFontSizeX::id(settings.fontSize),
        .printCopies = settings.printCopies,
        .showLogoOnInvoice = settings.showStoreLogo,
        .showGstinOnInvoice = settings.showGstNumber,
        .showCashierOnInvoice = settings.showCashierName,
        .showCustomerOnInvoice = settings.showCustomerDetails,
        .showBarcodeOnInvoice = settings.showBarcode,
        .showTax = settings.showTax,
        .storeName = settings.storeName,
        .storeInitials = settings.storeInitials,
        .defaultGstRate = settings.defaultGstRate,
        .pricesIncludeTax = settings.pricesIncludeTax,
        .previewData = settings.previewData,
        .templateOptions = settings.templateOptions,
    };
}

OrderedJson ReceiptSettingsModel::toJson() const
{
    OrderedJson json = OrderedJson::object();
    // Ids are upper-cased again to undo what fromJson did. The logo and GST number flags are each
    // written under two names with the same value, so a reader of either name gets the same
    // answer, and fromJson prefers the longer one. The store name, initials, paired device,
    // preview and template options are not sent. The last two members are optional: when unset
    // they are left out, so a merge such as ReceiptSettingsCache::keepSent keeps the values it
    // had.
    json.insert(QStringLiteral("receiptTemplate"), receiptTemplate.toUpper())
        .insert(QStringLiteral("paperWidth"), paperWidthToApi(paperWidth))
        .insert(QStringLiteral("fontSize"), fontSize.toUpper())
        .insert(QStringLiteral("printCopies"), printCopies)
        .insert(QStringLiteral("headerText"), headerText)
        .insert(QStringLiteral("footerText"), footerText)
        .insert(QStringLiteral("showGst"), showGstinOnInvoice)
        .insert(QStringLiteral("showTax"), showTax)
        .insert(QStringLiteral("showLogo"), showLogoOnInvoice)
        .insert(QStringLiteral("printerConnection"), printerConnection.toUpper())
        .insert(QStringLiteral("autoPrintDigital"), autoPrintDigital)
        .insert(QStringLiteral("automaticWeight"), automaticWeight)
        .insert(QStringLiteral("whatsappReceiptEnabled"), whatsappReceiptEnabled)
        .insert(QStringLiteral("emailReceiptEnabled"), emailReceiptEnabled)
        .insert(QStringLiteral("showLogoOnInvoice"), showLogoOnInvoice)
        .insert(QStringLiteral("showGstinOnInvoice"), showGstinOnInvoice)
        .insert(QStringLiteral("showCashierOnInvoice"), showCashierOnInvoice)
        .insert(QStringLiteral("showCustomerOnInvoice"), showCustomerOnInvoice)
        .insert(QStringLiteral("showBarcodeOnInvoice"), showBarcodeOnInvoice)
        .insertIfPresent(QStringLiteral("defaultGstRate"), defaultGstRate)
        .insertIfPresent(QStringLiteral("pricesIncludeTax"), pricesIncludeTax);
    return json;
}

ReceiptSettings ReceiptSettingsModel::toEntity() const
{
    // Maps the text ids back to enums, the counterpart of fromEntity; a field added to one belongs
    // in the other too, or it is lost on the way. The logo address is set to none because the
    // model does not supply one.
    return {
        .selectedTemplate = ReceiptTemplateTypeX::fromId(receiptTemplate),
        .headerMessage = headerText,
        .footerMessage = footerText,
        .printerConnection = PrinterConnectionTypeX::fromId(printerConnection),
        .pairedDeviceName = pairedDeviceName,
        .autoPrintOnSale = autoPrintDigital,
        .automaticWeight = automaticWeight,
        .whatsappReceipt = whatsappReceiptEnabled,
        .emailReceipt = emailReceiptEnabled,
        .paperWidth = ReceiptPaperWidthX::fromId(paperWidth),
        .fontSize = ReceiptFontSizeX::fromId(fontSize),
        .printCopies = printCopies,
        .showStoreLogo = showLogoOnInvoice,
        .showGstNumber = showGstinOnInvoice,
        .showCashierName = showCashierOnInvoice,
        .showCustomerDetails = showCustomerOnInvoice,
        .showBarcode = showBarcodeOnInvoice,
        .showTax = showTax,
        .storeName = storeName,
        .storeInitials = storeInitials,
        .storeLogoUrl = std::nullopt,
        .defaultGstRate = defaultGstRate,
        .pricesIncludeTax = pricesIncludeTax,
        .previewData = previewData,
        .templateOptions = templateOptions,
    };
}
