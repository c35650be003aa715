#pragma once

#include "features/receipt_settings/domain/entities/receipt_settings.h"
#include "platform/json/ordered_json.h"

#include <QJsonObject>

// The JSON form of a shop's receipt settings document, with the service's keys, fallbacks and
// enum texts. Enums are held as their ids (lower case).
struct ReceiptSettingsModel
{
    QString receiptTemplate = QStringLiteral("classic");
    QString headerText;
    QString footerText;
    QString printerConnection = QStringLiteral("bluetooth");
    std::optional<QString> pairedDeviceName;
    bool autoPrintDigital = true;
    bool automaticWeight = false;
    bool whatsappReceiptEnabled = false;
    bool emailReceiptEnabled = false;
    QString paperWidth = QStringLiteral("mm58");
    QString fontSize = QStringLiteral("small");
    int printCopies = 1;
    bool showLogoOnInvoice = false;
    bool showGstinOnInvoice = false;
    bool showCashierOnInvoice = false;
    bool showCustomerOnInvoice = false;
    bool showBarcodeOnInvoice = false;
    bool showTax = false;
    QString storeName;
    QString storeInitials;
    std::optional<double> defaultGstRate; // as read; written back only when read
    std::optional<bool> pricesIncludeTax; // as read; written back only when read
    ReceiptPreviewData previewData;
    QList<ReceiptTemplateOption> templateOptions = ReceiptTemplateOption::all();

    // Reads the settings object under "data", or the document itself when "data" is missing or
    // null. The store name comes from the "shopName" setting. Throws JsonTypeError for a member
    // of another JSON kind than it takes (a text for "printCopies", a number for a flag) and for
    // a "data" that is not an object; ids that name no value are kept and read as the enum's
    // default in toEntity().
    static ReceiptSettingsModel fromJson(const QJsonObject &document);
    // The same with the shop name given ("" reads as the default store name).
    static ReceiptSettingsModel fromJson(const QJsonObject &document, const QString &shopName);
    static ReceiptSettingsModel fromEntity(const ReceiptSettings &settings);

    // The 19 receipt keys the service stores, in its order, then "defaultGstRate" and
    // "pricesIncludeTax" when the document held them (the shop's tax settings, sent back as they
    // came); store name, initials, GSTIN, preview data, template options and the paired device
    // name are never written.
    OrderedJson toJson() const;
    ReceiptSettings toEntity() const;

    bool operator==(const ReceiptSettingsModel &) const = default;

    static QString defaultHeaderText();
    static QString defaultFooterText();
    static QString defaultStoreName();
};
