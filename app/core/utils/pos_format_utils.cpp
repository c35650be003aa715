/*
 * Formats amounts, quantities, units and times for the sale views. Currency text passes through
 * roundPosMoney and then rupees, while prices go to rupees directly. The quantity formatters
 * differ in how many decimals they keep, and the unit table serves labels separately from the
 * weighed-unit test.
 */
#include "core/utils/pos_format_utils.h"

#include "core/utils/checked_number.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QLocale &indianLocale()
{
    // Built once, on the first call; rupees takes only the digit grouping and decimals from it and
    // adds the sign and symbol itself.
    static const QLocale locale(QLocale::English, QLocale::India);
    return locale;
}

// QLocale rounds halves to even and puts negative amounts in parentheses; both are done here.
QString rupees(double amount, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = std::abs(amount) * scale;
    // std::round moves halves away from zero, so 250.5 without decimals becomes 251. When scaling
    // overflows, the unscaled amount is used instead.
    const double rounded = std::isfinite(scaled) ? std::round(scaled) / scale : std::abs(amount);
    const QString digits = indianLocale().toString(rounded, 'f', decimals);
    // The sign depends on the rounded figure as well: -0.4 without decimals rounds to 0 and shows
    // "₹0", not "-₹0".
    const QString sign = amount < 0 && rounded != 0 ? QStringLiteral("-") : QString();
    return sign + QStringLiteral("₹") + digits;
}

// What an infinite or NaN figure shows: no digits to read.
QString unreadableFigure()
{
    return QStringLiteral("—");
}

} // namespace

double roundPosMoney(double amount)
{
    // An amount this large holds no paise to round, and ×100 would overflow to infinity.
    const double paise = amount * 100;
    return std::isfinite(paise) ? std::round(paise) / 100 : amount;
}

QString formatPosCurrency(double amount, bool withDecimals)
{
    if (!std::isfinite(amount))
        return unreadableFigure();
    // Without decimals the amount is rounded twice: 2.499 becomes 2.5 in paise and then "₹3".
    return rupees(roundPosMoney(amount), withDecimals ? 2 : 0);
}

QString formatPosQuantity(double quantity)
{
    if (!std::isfinite(quantity))
        return unreadableFigure();
    if (quantity == std::round(quantity))
        return QString::number(CheckedNumber::clamped<qint64>(quantity));
    return QString::number(quantity, 'f', 2);
}

QString formatPosLineQuantity(double quantity)
{
    if (quantity == std::round(quantity))
        return formatPosQuantity(quantity);
    // At most one zero is dropped, which leaves at least two decimals: 1.5 goes from "1.500" to
    // "1.50", and 0.255 stays as it is.
    QString text = QString::number(quantity, 'f', 3);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

QString posReceiptQuantityText(double quantity)
{
    QString text = QString::number(quantity, 'f', 6);
    // The ".0" test keeps one decimal: "2.000000" shrinks to "2.0", and "0.250000" to "0.25".
    while (text.endsWith(QLatin1Char('0')) && !text.endsWith(QStringLiteral(".0")))
        text.chop(1);
    return text;
}

QString formatPosPrice(double price, const QString &unit, bool isWeighted)
{
    // No paise rounding comes first here, so 2.499 gives "₹2" where formatPosCurrency gives "₹3".
    const QString text = rupees(price, 0);
    return isWeighted ? text + QLatin1Char('/') + unit : text;
}

bool isWeightedUnit(const QString &unit)
{
    // Separate from the label table below: "G" and "M" have labels there but do not count as
    // weighed, so a new unit may need an entry in both.
    static const QSet<QString> weighed = {u"KG"_s, u"LITER"_s, u"LITRE"_s, u"L"_s,
                                          u"ML"_s, u"METRE"_s, u"METER"_s, u"MITRE"_s};
    return weighed.contains(unit.toUpper());
}

QString formatPosUnitLabel(const QString &unit)
{
    static const QHash<QString, QString> labels = {
        {u"PIECE"_s, u"pcs"_s},    {u"PCS"_s, u"pcs"_s},     {u"PC"_s, u"pcs"_s},
        {u"PIECES"_s, u"pcs"_s},   {u"KG"_s, u"kg"_s},       {u"KILOGRAM"_s, u"kg"_s},
        {u"KILOGRAMS"_s, u"kg"_s}, {u"G"_s, u"g"_s},         {u"GRAM"_s, u"g"_s},
        {u"GRAMS"_s, u"g"_s},      {u"LITER"_s, u"L"_s},     {u"LITRE"_s, u"L"_s},
        {u"LITERS"_s, u"L"_s},     {u"LITRES"_s, u"L"_s},    {u"L"_s, u"L"_s},
        {u"ML"_s, u"ml"_s},        {u"METER"_s, u"m"_s},     {u"METRE"_s, u"m"_s},
        {u"M"_s, u"m"_s},          {u"PACK"_s, u"pack"_s},   {u"PACKET"_s, u"pack"_s},
        {u"BOX"_s, u"box"_s},      {u"DOZEN"_s, u"dozen"_s}, {u"PAIR"_s, u"pair"_s},
        {u"OTHER"_s, u"unit"_s},
    };
    const QString trimmed = unit.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("pcs");
    // The lookup ignores case and outer blanks; a unit outside the table, such as " Tray ", comes
    // back as "tray".
    return labels.value(trimmed.toUpper(), trimmed.toLower());
}

QString formatPosQtyWithUnit(const QString &unit, double quantity)
{
    return formatPosQuantity(quantity) + QLatin1Char(' ') + formatPosUnitLabel(unit);
}

QString posClockTime(const QTime &time)
{
    // Hours 0 and 12 both leave remainder 0 and show as 12; 13 shows as 1.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour)
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm"));
}
