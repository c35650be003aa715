#pragma once

#include "core/services/printer/barcode_label_validator.h"

#include <QString>
#include <optional>
#include <stdexcept>

// An argument that cannot be used: its name, what is wrong with it and its value.
class InvalidArgumentError : public std::invalid_argument
{
public:
    InvalidArgumentError(const QString &name, const QString &message, const QString &value);
    QString name() const { return m_name; }
    QString message() const { return m_message; }
    QString value() const { return m_value; }

private:
    QString m_name;
    QString m_message;
    QString m_value;
};

// One product label.
struct LabelPrintJob
{
    QString name;
    QString barcode;                 // as stored, trimmed; printed as text
    QString skuText;                 // "SKU: <sku>"
    QString mrpText;                 // "MRP: Rs. <price with two decimals>"
    std::optional<QString> shopMark; // the shop's mark in the third column
    int copies = 1;
    BarcodeLabelSymbology symbology = BarcodeLabelSymbology::code39;
    QString encodedValue; // the value the code carries, as the validator normalised it

    // A one-copy label of a product. Throws InvalidArgumentError ("product.barcode", "cannot be
    // empty") for a missing or blank barcode, and BarcodeFormatError for a barcode that no
    // symbology can carry.
    static LabelPrintJob fromProduct(const QString &name, const QString &sku, double price,
                                     const std::optional<QString> &barcode,
                                     const std::optional<QString> &shopMark);

    bool operator==(const LabelPrintJob &) const = default;
};
