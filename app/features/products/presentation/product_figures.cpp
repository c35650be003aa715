/*
 * Plain functions that turn stock, revenue and sale times into text keys and digits; they keep no
 * state and look up no translations.
 */
#include "features/products/presentation/product_figures.h"

#include "core/utils/checked_number.h"

#include <algorithm>
#include <cmath>

namespace ProductFigures {

QString stockLevelKey(StockLevel level)
{
    switch (level) {
    case StockLevel::inStock:
        return QStringLiteral("in_stock");
    case StockLevel::lowStock:
        return QStringLiteral("low_stock_alert");
    case StockLevel::outOfStock:
        break;
    }
    return QStringLiteral("out_of_stock");
}

double stockFill(double stock, double threshold)
{
    double fill = 0;
    // Empty stock is settled first, so it shows empty even without a threshold; the threshold test
    // then keeps the divisions below from dividing by zero. Stock 5 at threshold 10 gives 5 / 10 *
    // 0.5 = 0.25.
    if (stock <= 0)
        fill = 0;
    else if (threshold <= 0)
        fill = 1;
    else if (stock > threshold)
        fill = 0.5 + std::min(0.5, (stock - threshold) / (3 * threshold));
    else
        fill = stock / threshold * 0.5;
    return std::clamp(fill, 0.0, 1.0);
}

QString wholeNumber(double value)
{
    return QString::number(CheckedNumber::clamped<qint64>(std::round(value)));
}

QString twoDecimals(double value)
{
    // A value such as -0.004 rounds to negative zero, which would be written "-0.00"; the next
    // line puts plain zero in its place.
    const double rounded = std::round(value * 100) / 100;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', 2);
}

CompactAmount compactRevenue(double revenue)
{
    if (revenue < 1000)
        return {.digits = wholeNumber(revenue)};
    return {.digits = wholeNumber(revenue / 1000), .inThousands = true};
}

LastSold lastSold(const std::optional<QDateTime> &soldAt, const QDateTime &now)
{
    if (!soldAt)
        return {.key = QStringLiteral("never_sold")};
    // Elapsed time counts, not calendar days: sold at 23:00 and read at 08:00 the next morning is
    // 9 hours, so 0 days and "today".
    const qint64 days = soldAt->secsTo(now) / 86400;
    if (days < 1)
        return {.key = QStringLiteral("today")};
    if (days == 1)
        return {.key = QStringLiteral("yesterday"), .days = 1};
    return {.key = QStringLiteral("days_ago"), .days = days};
}

} // namespace ProductFigures
