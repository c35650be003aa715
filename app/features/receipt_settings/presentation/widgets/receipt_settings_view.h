/*
 * Holds two plain value types for QML: one flat snapshot of the settings and one row of the
 * template picker. Neither changes the settings; they are filled elsewhere and compared by value,
 * so a holder can tell whether anything shown has changed.
 */
#pragma once

#include "features/receipt_settings/domain/entities/receipt_settings.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The working copy of the receipt settings as the page shows it: enums as their ids, flags,
// texts and the copies to print with whether they can go up or down. All empty before a load.
struct ReceiptSettingsView
{
    // The properties have no change signals, so bindings follow only when the holder's own
    // property announces a new snapshot.
    Q_GADGET
    QML_VALUE_TYPE(receiptSettingsView)
    Q_PROPERTY(QString selectedTemplate MEMBER selectedTemplate)
    Q_PROPERTY(QString headerMessage MEMBER headerMessage)
    Q_PROPERTY(QString footerMessage MEMBER footerMessage)
    Q_PROPERTY(QString printerConnection MEMBER printerConnection)
    Q_PROPERTY(QString pairedDeviceName MEMBER pairedDeviceName)
    Q_PROPERTY(bool autoPrintOnSale MEMBER autoPrintOnSale)
    Q_PROPERTY(bool automaticWeight MEMBER automaticWeight)
    Q_PROPERTY(bool whatsappReceipt MEMBER whatsappReceipt)
    Q_PROPERTY(bool emailReceipt MEMBER emailReceipt)
    Q_PROPERTY(QString paperWidth MEMBER paperWidth)
    Q_PROPERTY(QString fontSize MEMBER fontSize)
    Q_PROPERTY(int printCopies MEMBER printCopies)
    Q_PROPERTY(bool canIncrementCopies MEMBER canIncrementCopies)
    Q_PROPERTY(bool canDecrementCopies MEMBER canDecrementCopies)
    Q_PROPERTY(bool showStoreLogo MEMBER showStoreLogo)
    Q_PROPERTY(bool showGstNumber MEMBER showGstNumber)
    Q_PROPERTY(bool showCashierName MEMBER showCashierName)
    Q_PROPERTY(bool showCustomerDetails MEMBER showCustomerDetails)
    Q_PROPERTY(bool showBarcode MEMBER showBarcode)
    Q_PROPERTY(QString storeName MEMBER storeName)
    Q_PROPERTY(QString storeInitials MEMBER storeInitials)
    Q_PROPERTY(QString storeLogoUrl MEMBER storeLogoUrl)
    Q_PROPERTY(QString gstin MEMBER gstin)

public:
    // The properties above read and write these fields directly through MEMBER, so a new field
    // needs its property as well.
    QString selectedTemplate;
    QString headerMessage;
    QString footerMessage;
    QString printerConnection;
    QString pairedDeviceName;
    bool autoPrintOnSale = false;
    bool automaticWeight = false;
    bool whatsappReceipt = false;
    bool emailReceipt = false;
    QString paperWidth;
    QString fontSize;
    // Zero stands for no settings loaded, not for a number of copies to print.
    int printCopies = 0;
    // Nothing here derives the two flags from printCopies; whoever sets the count has to set them
    // with it.
    bool canIncrementCopies = false;
    bool canDecrementCopies = false;
    bool showStoreLogo = false;
    bool showGstNumber = false;
    bool showCashierName = false;
    bool showCustomerDetails = false;
    bool showBarcode = false;
    QString storeName;
    QString storeInitials;
    QString storeLogoUrl;
    QString gstin;

    // Compares all fields, so one added later counts without a change here.
    bool operator==(const ReceiptSettingsView &) const = default;
};

// A template of the picker, keyed by its id. Roles: templateId, templateIcon, templateColor.
struct ReceiptTemplateRow
{
    ReceiptTemplateOption option;

    QString key() const;
    // The order is a contract with roleValue(): templateId is 0, templateIcon 1 and templateColor
    // 2.
    static QList<QByteArray> roleNames();
    // Takes a position in roleNames(), counted from 0; other numbers give an invalid QVariant.
    QVariant roleValue(int role) const;
    bool operator==(const ReceiptTemplateRow &) const = default;
};
