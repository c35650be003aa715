/*
 * Turns a customer's monthly amounts into six bars ready to draw. The amounts are first aligned to
 * the current month, then one pass finds the total and the maximum, and a second builds the bars,
 * whose heights need that maximum.
 */
#include "features/customers/presentation/widgets/customer_spend_trend.h"

#include <algorithm>

namespace CustomerSpendTrend {

Chart chartOf(const QList<double> &monthlySpend, const QDate &today)
{
    constexpr int months = 6;
    QList<double> values(months, 0.0);
    const qsizetype kept = std::min<qsizetype>(monthlySpend.size(), months);
    // Both lists are aligned at their ends. Three amounts fill places 3 to 5 and leave zeros
    // before them; of eight amounts, the first two are skipped.
    for (qsizetype i = 0; i < kept; ++i)
        values[months - kept + i] = monthlySpend.at(monthlySpend.size() - kept + i);

    Chart chart;
    double total = 0;
    double highest = 0;
    int positive = 0;
    for (const double amount : values) {
        total += amount;
        highest = std::max(highest, amount);
        positive += amount > 0 ? 1 : 0;
    }
    // Five months back from the current one: for a day in March 2024 this is 1 October 2023, and
    // the sixth bar is March again.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(1 - months);
    for (int i = 0; i < months; ++i) {
        const double amount = values.at(i);
        // The exact comparison works because highest is a copy of one of these values. On a tie
        // the first month keeps the peak. The index is set before the bar is built, since isPeak
        // is read from it.
        if (highest > 0 && amount == highest && !chart.peakIndex)
            chart.peakIndex = i;
        chart.bars.append(Bar{.month = first.addMonths(i).month(),
                              .amount = amount,
                              .isCurrent = i == months - 1,
                              .isPeak = chart.peakIndex == i,
                              .height = highest > 0 && amount > 0 ? amount / highest : 0});
    }
    chart.hasData = total > 0;
    // Negative amounts can pull the total to 0 or below while a peak index exists: 50 and -60 add
    // up to -10, so hasData is false and the peak is not named.
    chart.showPeak = chart.hasData && positive >= 2 && chart.peakIndex.has_value();
    return chart;
}

} // namespace CustomerSpendTrend
