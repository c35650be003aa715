#pragma once

#include "features/products/domain/entities/product.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

// What the product form's inputs hold, as typed: the texts of the number inputs are kept as
// they are, so a value the user did not touch is sent exactly as it was stored.
struct ProductFormValues
{
    QString name;
    QString categoryId;
    QString categoryName;
    QString price;
    QString unit = QStringLiteral("pcs"); // one of units()
    QString sku;
    QString barcode;
    QString stock;
    QString threshold;
    QString description;
    bool manageInventory = false;

    // A product opened for editing: its own unit in the form's naming, and its numbers written
    // in full ("12.75", not "13").
    static ProductFormValues fromProduct(const Product &product);

    // The texts of the inputs by field name, and the manage-inventory flag.
    QVariantMap toMap() const;
    // Sets one text by field name; false for an unknown field.
    bool setText(const QString &field, const QString &text);

    // The message keys of the failing fields, by field name; empty when every field passes. A
    // counted unit asks for a whole stock only when the stock or the unit differs from `opened`
    // (the values of the product opened for editing): a stored fraction that was not touched
    // does not block the edit.
    QVariantMap check(const std::optional<ProductFormValues> &opened = std::nullopt) const;
    // The product to send: `base` (the opened product, or a blank one) with the form's values;
    // an empty or unreadable stock or threshold is 0.
    Product toProduct(Product base, const QStringList &images) const;

    // The units offered, in order; `stored` (the opened product's unit in the form's naming) is
    // added when it is none of them, so an edit keeps it.
    static QStringList units(const QString &stored = {});
    // A number as its shortest exact text, never in exponent form: 120 as "120", 12.75 as
    // "12.75", 100000 as "100000".
    static QString numberText(double value);
    // A plain decimal ("12.5"), or none for any other text ("1e3", "-2", "1,000").
    static std::optional<double> readNumber(const QString &text);

    bool operator==(const ProductFormValues &) const = default;
};
