/*
 * Turns dashboard figures into short rupee, percent and ratio texts. The rupee formatters first
 * make a non-finite amount 0, then try their own list of scales through compacted, and fall back
 * to whole rupees when the amount reaches none. Nothing is kept between calls.
 */
#include "core/utils/dashboard_amounts.h"

#include "core/utils/checked_number.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace DashboardAmountsDetail {
const QString rupee = QStringLiteral("₹");

double finiteOrZero(double amount)
{
    return std::isfinite(amount) ? amount : 0.0;
}

QString wholeRupees(double amount)
{
    // The clamp cuts the fraction and does not round: 999.9 gives "₹999".
    return rupee + QString::number(CheckedNumber::clamped<qint64>(amount));
}

struct Scale
{
    double divisor;
    const char *suffix;
};
const Scale crore{10'000'000, "Cr"};
const Scale lakh{100'000, "L"};
const Scale thousand{1'000, "K"};

// "₹" + amount / divisor with `decimals` decimals (trailing zeros dropped) + suffix, for the first
// of the scales (largest first) that the amount reaches; none below all of them.
std::optional<QString> compacted(double amount, std::initializer_list<Scale> scales, int decimals)
{
    for (const Scale &scale : scales) {
        // The scale is chosen from the unrounded amount, so the order of the list matters: 250,000
        // must meet lakh before thousand to give "₹2.5L". A negative amount reaches no scale and
        // is left to the caller's fallback.
        if (amount >= scale.divisor)
            return rupee + DashboardAmounts::trimmedDecimals(amount / scale.divisor, decimals) +
                   QLatin1String(scale.suffix);
    }
    return std::nullopt;
}
} // namespace DashboardAmountsDetail

namespace DashboardAmounts {

QString trimmedDecimals(double value, int decimals)
{
    QString figure = QString::number(value, 'f', decimals);
    // Without decimals there is no point to stop at, and the loop below would cut "100" down to
    // "1".
    if (decimals <= 0)
        return figure;
    while (figure.endsWith(QLatin1Char('0')))
        figure.chop(1);
    if (figure.endsWith(QLatin1Char('.')))
        figure.chop(1);
    return figure;
}

QString formatCurrency(double amount)
{
    namespace d = DashboardAmountsDetail;
    amount = d::finiteOrZero(amount);
    if (auto compact = d::compacted(amount, {d::crore, d::lakh}, 2))
        return *compact;
    // A fixed locale keeps the grouping in threes whatever the system's locale is.
    QLocale grouping(QLocale::English, QLocale::UnitedStates);
    return d::rupee + grouping.toString(CheckedNumber::clamped<qint64>(amount));
}

QString formatValue(double amount)
{
    namespace d = DashboardAmountsDetail;
    amount = d::finiteOrZero(amount);
    return d::compacted(amount, {d::crore, d::lakh, d::thousand}, 1)
        .value_or(d::wholeRupees(amount));
}

QString formatPrice(double amount)
{
    namespace d = DashboardAmountsDetail;
    amount = d::finiteOrZero(amount);
    return d::compacted(amount, {d::thousand}, 1).value_or(d::wholeRupees(amount));
}

QString trendText(double change)
{
    // The sign is dropped here: -3.24 gives "3.2%".
    const double size = std::abs(DashboardAmountsDetail::finiteOrZero(change));
    return QString::number(size, 'f', 1) + QLatin1Char('%');
}

int wholePercent(double percentage)
{
    return CheckedNumber::clamped<int>(DashboardAmountsDetail::finiteOrZero(percentage));
}

double ratio(double value, double maximum)
{
    // Written as a negation so that a NaN maximum also gives 0, which "maximum <= 0" would let
    // through.
    if (!(maximum > 0) || !std::isfinite(value))
        return 0;
    return std::clamp(value / maximum, 0.0, 1.0);
}

QString greetingKey(int hour)
{
    if (hour < 12)
        return QStringLiteral("dash_good_morning");
    if (hour < 17)
        return QStringLiteral("dash_good_afternoon");
    return QStringLiteral("dash_good_evening");
}

} // namespace DashboardAmounts
