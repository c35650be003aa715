#pragma once

#include <QString>

// The rupee and percent texts of the dashboard's cards. Each card has its own rule; none writes
// a space between the parts. A figure that is not finite counts as 0; whole rupees and percents
// beyond what their type holds show as its nearest end.
namespace DashboardAmounts {
// The figure with `decimals` decimals, trailing zeros of the decimals dropped, and the point too
// when none is left: (12.30, 2) -> "12.3", (12.0, 1) -> "12".
QString trimmedDecimals(double value, int decimals);

// Today's sales card: "₹1.23Cr", "₹1.5L", else whole rupees grouped in threes ("₹99,999").
QString formatCurrency(double amount);
// The overview card and its bars: "₹1.2Cr", "₹2.5L", "₹1.5K", else whole rupees ("₹999").
QString formatValue(double amount);
// The product lists: "₹12.3K" from 1,000 on (no L or Cr step), else whole rupees.
QString formatPrice(double amount);
// A trend chip: the size of the change with one decimal, no sign ("3.2%").
QString trendText(double change);
// A share cut toward zero to a whole percent (33.9 -> 33).
int wholePercent(double percentage);
// value / maximum clamped to 0 … 1; 0 when the maximum is not above 0.
double ratio(double value, double maximum);
// The greeting's text key for an hour of the day (0 … 23).
QString greetingKey(int hour);
} // namespace DashboardAmounts
