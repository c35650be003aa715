/*
 * Turns the receipt enums into text ids and back, and builds, copies, narrows and hashes the
 * settings values. The id functions share two templates that index name tables by the enum's
 * numeric value, so table and enum order must agree. Copying applies optional changes to a
 * duplicate and leaves the original as it was. Hashing works from the inside out: the settings
 * hash takes in the hashes of the preview data and template options, and covers the same fields as
 * the defaulted equality.
 */
#include "features/receipt_settings/domain/entities/receipt_settings.h"

#include "core/theme/content_colours.h"

#include <QHashFunctions>
#include <array>

namespace {
// Value names in declaration order; a value's id is its name.
constexpr std::array templateNames{u"classic", u"modern", u"thermal", u"detailed"};
constexpr std::array connectionNames{u"none", u"bluetooth", u"wifi", u"usb"};
// The paper width and font size enums are not declared beside the other two but come in with the
// printer layout header; a change of order there must be repeated here.
constexpr std::array paperWidthNames{u"mm58", u"mm80", u"a5", u"a4"};
constexpr std::array fontSizeNames{u"small", u"medium", u"large"};

// The enum value is the table position: wifi is 2, and connectionNames[2] is "wifi". A value past
// the end of the table makes at() throw instead of reading beyond it.
template <typename Enum, typename Names> QString idOf(const Names &names, Enum value)
{
    return QString::fromUtf16(names.at(static_cast<size_t>(value)));
}

// Compares exactly, case included: "a4" matches at index 3 of the paper widths, whereas "A4" or an
// empty id gives the fallback. The cast back relies on enums that count up from 0 without gaps.
template <typename Enum, typename Names>
Enum fromIdIn(const Names &names, const QString &id, Enum fallback)
{
    for (size_t index = 0; index < names.size(); ++index) {
        if (id == QStringView(names[index]))
            return static_cast<Enum>(index);
    }
    return fallback;
}

// T is deduced from both arguments, so this serves plain fields only; a field that is itself
// optional does not match and is handled separately in copyWith().
template <typename T> void replaceIfGiven(T &field, const std::optional<T> &given)
{
    if (given)
        field = *given;
}
} // namespace

QString ReceiptTemplateTypeX::id(ReceiptTemplateType value)
{
    return idOf(templateNames, value);
}

ReceiptTemplateType ReceiptTemplateTypeX::fromId(const QString &id)
{
    // The fallback for an unknown id is not the starting value: a fresh ReceiptSettings has
    // classic. Paper width (mm80 against mm58) and font size (medium against small) differ in the
    // same way.
    return fromIdIn(templateNames, id, ReceiptTemplateType::modern);
}

QString PrinterConnectionTypeX::id(PrinterConnectionType value)
{
    return idOf(connectionNames, value);
}

PrinterConnectionType PrinterConnectionTypeX::fromId(const QString &id)
{
    return fromIdIn(connectionNames, id, PrinterConnectionType::bluetooth);
}

QString ReceiptPaperWidthX::id(ReceiptPaperWidth value)
{
    return idOf(paperWidthNames, value);
}

ReceiptPaperWidth ReceiptPaperWidthX::fromId(const QString &id)
{
    return fromIdIn(paperWidthNames, id, ReceiptPaperWidth::mm80);
}

QString ReceiptFontSizeX::id(ReceiptFontSize value)
{
    return idOf(fontSizeNames, value);
}

ReceiptFontSize ReceiptFontSizeX::fromId(const QString &id)
{
    return fromIdIn(fontSizeNames, id, ReceiptFontSize::medium);
}

QList<ReceiptTemplateOption> ReceiptTemplateOption::all()
{
    // The list order is the picker order, and it also counts in the equality and hash of the
    // settings that carry it.
    return {
        {ReceiptTemplateType::classic, QStringLiteral("description"), AppColors::slate},
        {ReceiptTemplateType::modern, QStringLiteral("dashboard"), AppColors::brandIndigo},
        {ReceiptTemplateType::thermal, QStringLiteral("print"), AppColors::emerald},
        {ReceiptTemplateType::detailed, QStringLiteral("list_alt"), AppColors::orange},
    };
}

ReceiptPreviewData ReceiptPreviewData::sample(const QString &storeName,
                                              const QString &storeInitials)
{
    // The amounts are fixed, not calculated, so they must be changed together: 2495 + 145 + 305 =
    // 2945, 5 percent of that is 147.25, shown as 147, and 2945 + 147 = 3092.
    return {
        .storeName = storeName,
        .storeInitials = storeInitials,
        .date = QStringLiteral("13 Apr 2026"),
        .customerName = QStringLiteral("Anita Deshmukh"),
        .cashierName = QStringLiteral("Ravi Kumar"),
        .paymentMethod = QStringLiteral("UPI"),
        .items = {{QStringLiteral("Basmati Rice"), 2495},
                  {QStringLiteral("Toor Dal 1kg"), 145},
                  {QStringLiteral("Sunflower Oil"), 305}},
        .subtotal = 2945,
        .gstRate = 5,
        .gstAmount = 147,
        .total = 3092,
    };
}

ReceiptSettings ReceiptSettings::copyWith(const ReceiptSettingsChanges &changes) const
{
    // Fields that the changes cannot name, such as showTax, gstin and the two tax settings, come
    // through this copy untouched.
    ReceiptSettings copy = *this;
    replaceIfGiven(copy.selectedTemplate, changes.selectedTemplate);
    replaceIfGiven(copy.headerMessage, changes.headerMessage);
    replaceIfGiven(copy.footerMessage, changes.footerMessage);
    replaceIfGiven(copy.printerConnection, changes.printerConnection);
    if (changes.pairedDeviceName)
        copy.pairedDeviceName = changes.pairedDeviceName;
    // Must follow the assignment above, so that clearing wins when a name is given as well. The
    // flag exists because an empty optional already means "no change".
    if (changes.clearPairedDevice)
        copy.pairedDeviceName.reset();
    replaceIfGiven(copy.autoPrintOnSale, changes.autoPrintOnSale);
    replaceIfGiven(copy.automaticWeight, changes.automaticWeight);
    replaceIfGiven(copy.whatsappReceipt, changes.whatsappReceipt);
    replaceIfGiven(copy.emailReceipt, changes.emailReceipt);
    replaceIfGiven(copy.paperWidth, changes.paperWidth);
    replaceIfGiven(copy.fontSize, changes.fontSize);
    replaceIfGiven(copy.printCopies, changes.printCopies);
    replaceIfGiven(copy.showStoreLogo, changes.showStoreLogo);
    replaceIfGiven(copy.showGstNumber, changes.showGstNumber);
    replaceIfGiven(copy.showCashierName, changes.showCashierName);
    replaceIfGiven(copy.showCustomerDetails, changes.showCustomerDetails);
    replaceIfGiven(copy.showBarcode, changes.showBarcode);
    // An empty optional keeps the present logo, so a copy can replace the address but not remove
    // it.
    if (changes.storeLogoUrl)
        copy.storeLogoUrl = changes.storeLogoUrl;
    return copy;
}

ReceiptLayout ReceiptSettings::printLayout() const
{
    // Template, connection, copy count and logo address are left out. Designated initialisers must
    // follow the order in which ReceiptLayout declares its fields.
    return {.headerMessage = headerMessage,
            .footerMessage = footerMessage,
            .paperWidth = paperWidth,
            .fontSize = fontSize,
            .showStoreLogo = showStoreLogo,
            .showGstNumber = showGstNumber,
            .showCashierName = showCashierName,
            .showCustomerDetails = showCustomerDetails,
            .showBarcode = showBarcode,
            .showTax = showTax,
            .storeName = storeName,
            .gstin = gstin};
}

size_t qHash(const ReceiptTemplateOption &option, size_t seed)
{
    return qHashMulti(seed, static_cast<int>(option.type), option.iconName, option.colorValue);
}

size_t qHash(const ReceiptPreviewItem &item, size_t seed)
{
    return qHashMulti(seed, item.name, item.amount);
}

size_t qHash(const ReceiptPreviewData &data, size_t seed)
{
    // The items are hashed as an ordered range, so the same lines in another order usually give
    // another hash, in keeping with list equality.
    return qHashMulti(seed, data.storeName, data.storeInitials, data.date, data.customerName,
                      data.cashierName, data.paymentMethod,
                      qHashRange(data.items.begin(), data.items.end()), data.subtotal, data.gstRate,
                      data.gstAmount, data.total);
}

size_t qHash(const ReceiptSettings &settings, size_t seed)
{
    // Each optional text goes in as its value and a present flag; otherwise no name and an empty
    // name, which are unequal, would hash alike.
    seed = qHashMulti(seed, static_cast<int>(settings.selectedTemplate), settings.headerMessage,
                      settings.footerMessage, static_cast<int>(settings.printerConnection),
                      settings.pairedDeviceName.value_or(QString()),
                      settings.pairedDeviceName.has_value(), settings.autoPrintOnSale,
                      settings.automaticWeight, settings.whatsappReceipt, settings.emailReceipt,
                      static_cast<int>(settings.paperWidth), static_cast<int>(settings.fontSize),
                      settings.printCopies);
    // The first half's result is the seed here, so both halves count. A missing GST rate is hashed
    // as -1; a clash with a real -1 would cost only a collision, since equality still tells them
    // apart.
    return qHashMulti(seed, settings.showStoreLogo, settings.showGstNumber,
                      settings.showCashierName, settings.showCustomerDetails, settings.showBarcode,
                      settings.showTax, settings.storeName, settings.storeInitials,
                      settings.storeLogoUrl.value_or(QString()), settings.storeLogoUrl.has_value(),
                      settings.gstin, settings.defaultGstRate.value_or(-1),
                      settings.pricesIncludeTax.has_value(),
                      settings.pricesIncludeTax.value_or(false), settings.previewData,
                      qHashRange(settings.templateOptions.begin(), settings.templateOptions.end()));
}
