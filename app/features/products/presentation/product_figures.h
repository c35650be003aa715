#pragma once

#include "features/products/domain/entities/stock_level.h"

#include <QDateTime>
#include <QString>
#include <optional>

// How the product screens classify stock and write their figures. Rounding is to the nearest
// value with halves away from zero; numbers carry no thousands separators.
namespace ProductFigures {

// The text key of a level: "in_stock", "low_stock_alert" or "out_of_stock".
QString stockLevelKey(StockLevel level);
// How full the stock bar is, 0 … 1: half full just above the threshold, full from four times
// the threshold; full for any stock when there is no threshold.
double stockFill(double stock, double threshold);

// "12", "-3": the value rounded to a whole number; beyond 64 bits the nearest 64-bit end, and
// "0" for a value that is not a number.
QString wholeNumber(double value);
// "1234.50": the value with two decimals.
QString twoDecimals(double value);

// The revenue of the at-a-glance tile: the whole rupees below 1000, else whole thousands with
// `inThousands` set (the view adds the thousands suffix).
struct CompactAmount
{
    QString digits;
    bool inThousands = false;

    bool operator==(const CompactAmount &) const = default;
};
CompactAmount compactRevenue(double revenue);

// When a product last sold, counted in whole days before `now`: none gives the key
// "never_sold"; under a day (or in the future) "today"; one day "yesterday"; more "days_ago"
// with the number of days.
struct LastSold
{
    QString key;
    qint64 days = 0;

    bool operator==(const LastSold &) const = default;
};
LastSold lastSold(const std::optional<QDateTime> &soldAt, const QDateTime &now);

} // namespace ProductFigures
