/*
 * Reads a typed figure by matching the whole trimmed text before converting it.
 */
#include "features/products/domain/entities/catalogue_numbers.h"

#include <QRegularExpression>

namespace CatalogueNumbers {

std::optional<double> readPlainDecimal(const QString &text)
{
    // "12." and ".5" match, while "", "." and "-3" do not.
    static const QRegularExpression decimal(QStringLiteral(R"(^(\d+\.?\d*|\.\d+)$)"));
    const QString trimmed = text.trimmed();
    if (!decimal.match(trimmed).hasMatch())
        return std::nullopt;
    return trimmed.toDouble();
}

} // namespace CatalogueNumbers
