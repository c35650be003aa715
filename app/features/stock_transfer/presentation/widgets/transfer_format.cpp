/*
 * Shared text forms for quantities, units and dates; the dates are converted to shop time and then
 * written in the C locale, so month names stay English on any system.
 */
#include "features/stock_transfer/presentation/widgets/transfer_format.h"

#include "core/utils/pos_format_utils.h"
#include "core/utils/shop_time.h"

#include <QLocale>
#include <cmath>

namespace TransferFormat {

QString plainDecimal(double value)
{
    // Infinity and NaN have no point in their text and would otherwise get ".0" appended.
    if (!std::isfinite(value))
        return QString::number(value);
    // The 'f' form avoids exponents: 12 gives "12" and then "12.0", while 2.5 is left alone.
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

QString unitLabel(const QString &unit)
{
    return formatPosUnitLabel(unit);
}

QString listDate(const QDateTime &date)
{
    return QLocale::c().toString(ShopTime::local(date), QStringLiteral("MMM dd, yyyy"));
}

QString detailDateTime(const QDateTime &date)
{
    // With AP in the pattern, hh counts in 12 hours: 14:05 reads "02:05 PM".
    return QLocale::c().toString(ShopTime::local(date), QStringLiteral("MMM dd, yyyy - hh:mm AP"));
}

} // namespace TransferFormat
