#pragma once

#include "core/services/printer/receipt_layout.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

// A shop's receipt layout and printing options, as the settings page edits them and the receipt
// encoder prints them. Each enum's id is its value's name; fromId() of an id that names no value
// gives the enum's default.

enum class ReceiptTemplateType { classic, modern, thermal, detailed };
enum class PrinterConnectionType { none, bluetooth, wifi, usb };

namespace ReceiptTemplateTypeX {
QString id(ReceiptTemplateType value);
ReceiptTemplateType fromId(const QString &id); // default modern
} // namespace ReceiptTemplateTypeX

namespace PrinterConnectionTypeX {
QString id(PrinterConnectionType value);
PrinterConnectionType fromId(const QString &id); // default bluetooth
} // namespace PrinterConnectionTypeX

namespace ReceiptPaperWidthX {
QString id(ReceiptPaperWidth value);
ReceiptPaperWidth fromId(const QString &id); // default mm80
} // namespace ReceiptPaperWidthX

namespace ReceiptFontSizeX {
QString id(ReceiptFontSize value);
ReceiptFontSize fromId(const QString &id); // default medium
} // namespace ReceiptFontSizeX

// One entry of the template picker.
struct ReceiptTemplateOption
{
    ReceiptTemplateType type = ReceiptTemplateType::classic;
    QString iconName;
    quint32 colorValue = 0; // ARGB

    // The four options in picker order; every settings value carries this list.
    static QList<ReceiptTemplateOption> all();

    bool operator==(const ReceiptTemplateOption &) const = default;
};

// One line of the sample receipt that the live preview draws.
struct ReceiptPreviewItem
{
    QString name;
    double amount = 0; // rupees

    bool operator==(const ReceiptPreviewItem &) const = default;
};

// The sample receipt of the live preview.
struct ReceiptPreviewData
{
    QString storeName;
    QString storeInitials;
    QString date;
    QString customerName;
    QString cashierName; // a sample seller, where a sale prints who made it
    QString paymentMethod;
    QList<ReceiptPreviewItem> items;
    double subtotal = 0;
    double gstRate = 0; // percent
    double gstAmount = 0;
    double total = 0;

    // The fixed sample with the given store name and initials.
    static ReceiptPreviewData sample(const QString &storeName, const QString &storeInitials);

    bool operator==(const ReceiptPreviewData &) const = default;
};

// Every argument given replaces its field; clearPairedDevice removes the paired device name
// whatever else is given.
struct ReceiptSettingsChanges
{
    std::optional<ReceiptTemplateType> selectedTemplate;
    std::optional<QString> headerMessage;
    std::optional<QString> footerMessage;
    std::optional<PrinterConnectionType> printerConnection;
    std::optional<QString> pairedDeviceName;
    bool clearPairedDevice = false;
    std::optional<bool> autoPrintOnSale;
    std::optional<bool> automaticWeight;
    std::optional<bool> whatsappReceipt;
    std::optional<bool> emailReceipt;
    std::optional<ReceiptPaperWidth> paperWidth;
    std::optional<ReceiptFontSize> fontSize;
    std::optional<int> printCopies;
    std::optional<bool> showStoreLogo;
    std::optional<bool> showGstNumber;
    std::optional<bool> showCashierName;
    std::optional<bool> showCustomerDetails;
    std::optional<bool> showBarcode;
    std::optional<QString> storeLogoUrl;
};

struct ReceiptSettings
{
    // The copies a receipt may print; a stored count outside them is read as the nearest.
    static constexpr int minCopies = 1;
    static constexpr int maxCopies = 5;

    ReceiptTemplateType selectedTemplate = ReceiptTemplateType::classic; // the preview's look only
    QString headerMessage;
    QString footerMessage;
    PrinterConnectionType printerConnection = PrinterConnectionType::bluetooth;
    std::optional<QString> pairedDeviceName; // shown on the settings page; never sent
    bool autoPrintOnSale = true;
    bool automaticWeight = false;
    bool whatsappReceipt = false;
    bool emailReceipt = false;
    ReceiptPaperWidth paperWidth = ReceiptPaperWidth::mm58;
    ReceiptFontSize fontSize = ReceiptFontSize::small;
    int printCopies = 1;
    bool showStoreLogo = false;
    bool showGstNumber = false;
    bool showCashierName = false;
    bool showCustomerDetails = false;
    bool showBarcode = false;
    bool showTax = false;
    QString storeName;
    QString storeInitials;
    std::optional<QString> storeLogoUrl;
    // The shop's own GST number from its business details (the settings document has none);
    // empty when the shop has none, and then the receipt has no GST row.
    QString gstin;
    // The shop's tax settings that share the settings document, as the service gave them; none
    // when it gave none. A save sends back exactly these, so it never changes them.
    std::optional<double> defaultGstRate; // percent
    std::optional<bool> pricesIncludeTax;
    ReceiptPreviewData previewData;
    QList<ReceiptTemplateOption> templateOptions = ReceiptTemplateOption::all();

    ReceiptSettings copyWith(const ReceiptSettingsChanges &changes) const;
    // What the printer needs of these settings.
    ReceiptLayout printLayout() const;

    bool operator==(const ReceiptSettings &) const = default;
};

size_t qHash(const ReceiptTemplateOption &option, size_t seed = 0);
size_t qHash(const ReceiptPreviewItem &item, size_t seed = 0);
size_t qHash(const ReceiptPreviewData &data, size_t seed = 0);
size_t qHash(const ReceiptSettings &settings, size_t seed = 0);
