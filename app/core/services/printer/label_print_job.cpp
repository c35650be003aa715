/*
 * Builds a label's values from a product's fields, and reports an unusable argument with its parts
 * kept apart from the combined message. The barcode is checked for content before the validator
 * chooses the symbology and the encoded value.
 */
#include "core/services/printer/label_print_job.h"

InvalidArgumentError::InvalidArgumentError(const QString &name, const QString &message,
                                           const QString &value)
    : std::invalid_argument(QStringLiteral("Invalid argument (%1): %2: \"%3\"")
                                .arg(name, message, value)
                                .toStdString())
    , m_name(name)
    , m_message(message)
    , m_value(value)
{
}

LabelPrintJob LabelPrintJob::fromProduct(const QString &name, const QString &sku, double price,
                                         const std::optional<QString> &barcode,
                                         const std::optional<QString> &shopMark)
{
    // A missing barcode becomes an empty string, so missing, empty and blank ones fail the same
    // check.
    const QString trimmed = barcode.value_or(QString()).trimmed();
    if (trimmed.isEmpty())
        throw InvalidArgumentError(QStringLiteral("product.barcode"),
                                   QStringLiteral("cannot be empty"), trimmed);
    const ResolvedBarcode resolved = BarcodeLabelValidator::resolve(trimmed);
    // The trimmed text is kept for printing beside the encoded value, which may differ from it.
    return {
        .name = name,
        .barcode = trimmed,
        .skuText = QStringLiteral("SKU: ") + sku,
        .mrpText = QStringLiteral("MRP: Rs. ") + QString::number(price, 'f', 2),
        .shopMark = shopMark,
        .copies = 1,
        .symbology = resolved.symbology,
        .encodedValue = resolved.encodedValue,
    };
}
