/*
 * Turns typed text into a quantity or the key of a refusal, checking form, range, whole units and
 * decimals in that order, so the first rule broken gives the message.
 */
#include "features/purchases/presentation/cubits/purchase_quantity.h"

#include "core/utils/pos_format_utils.h"

#include <QRegularExpression>

bool PurchaseQuantity::wholeUnitsOnly(const QString &unit)
{
    return !isWeightedUnit(unit.trimmed());
}

PurchaseQuantity PurchaseQuantity::read(const QString &typed, const QString &unit, bool allowZero)
{
    // Accepts "5." and ".5" but refuses "-1", "1,5" and "1e3".
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,6}(\\.[0-9]*)?$|^\\.[0-9]+$"));
    const QString text = typed.trimmed();
    if (!number.match(text).hasMatch())
        return {std::nullopt, QStringLiteral("po_err_quantity")};
    const double value = text.toDouble();
    if (value > maximum || value < 0 || (value == 0 && !allowZero))
        return {std::nullopt, QStringLiteral("po_err_quantity")};
    const qsizetype point = text.indexOf(u'.');
    // Decimals are counted in the text, not in the binary double. Trailing zeros go first, so
    // "3.0" is whole and "2.5000" has one decimal.
    QString decimals = point < 0 ? QString() : text.mid(point + 1);
    while (decimals.endsWith(u'0'))
        decimals.chop(1);
    if (wholeUnitsOnly(unit) && !decimals.isEmpty())
        return {std::nullopt, QStringLiteral("po_err_whole_quantity")};
    if (decimals.size() > 3)
        return {std::nullopt, QStringLiteral("po_err_quantity_decimals")};
    return {value, QString()};
}
