#pragma once

#include <QDate>
#include <QList>
#include <optional>

// The six bars of a customer's spend chart: the last six calendar months, the current one
// last, from the customer's monthly spend (oldest first, its last entry the current month).
namespace CustomerSpendTrend {

struct Bar
{
    int month = 1; // 1..12
    double amount = 0;
    bool isCurrent = false;
    bool isPeak = false;
    double height = 0; // share of the tallest bar, 0..1; 0 for an amount of 0 or less

    bool operator==(const Bar &) const = default;
};

struct Chart
{
    QList<Bar> bars;       // six, oldest first
    bool hasData = false;  // the six months add up to more than 0
    bool showPeak = false; // at least two months above 0: the peak bar is named
    std::optional<int> peakIndex;

    bool operator==(const Chart &) const = default;
};

// Fewer than six amounts are padded with zeros in front, more keep the last six. The peak is
// the first bar with the largest amount above 0.
Chart chartOf(const QList<double> &monthlySpend, const QDate &today);

} // namespace CustomerSpendTrend
