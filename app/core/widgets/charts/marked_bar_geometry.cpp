/*
 * Turns bar values into marks, heights and a strip width. The peak, lowest and highlight decisions
 * all rest on extremes(), and marks() merges the two index lookups into one list. Nothing is
 * cached, so the extremes are computed anew for each question.
 */
#include "core/widgets/charts/marked_bar_geometry.h"

#include <algorithm>

namespace MarkedBarGeometry {

Extremes extremes(const QList<double> &values)
{
    Extremes found;
    for (double value : values)
        found.max = std::max(found.max, value);
    // Starting from max rather than 0 lets min end above 0: {3, 5} gives max 5 and min 3, while
    // {-4, -2} gives max 0 and min -4.
    found.min = found.max;
    for (double value : values)
        found.min = std::min(found.min, value);
    found.scale = found.max == 0 ? 1 : found.max;
    return found;
}

bool isEmpty(const QList<double> &values)
{
    return std::all_of(values.cbegin(), values.cend(), [](double value) { return value == 0; });
}

std::optional<int> peakIndex(const QList<double> &values)
{
    const Extremes found = extremes(values);
    if (found.scale == found.min)
        return std::nullopt;
    // With {0, 0} the scale is 1 and min is 0, so the search runs, finds no 1 and reports no peak.
    const auto peak = std::find(values.cbegin(), values.cend(), found.scale);
    if (peak == values.cend())
        return std::nullopt;
    return int(peak - values.cbegin());
}

std::optional<int> lowestIndex(const QList<double> &values)
{
    const Extremes found = extremes(values);
    if (found.scale == found.min)
        return std::nullopt;
    const auto lowest = std::find(values.cbegin(), values.cend(), found.min);
    if (lowest == values.cend())
        return std::nullopt;
    return int(lowest - values.cbegin());
}

QList<Mark> marks(const QList<double> &values)
{
    QList<Mark> result(values.size(), Mark::none);
    if (const std::optional<int> lowest = lowestIndex(values))
        result[*lowest] = Mark::lowest;
    if (const std::optional<int> peak = peakIndex(values))
        result[*peak] = Mark::peak;
    return result;
}

bool showsHighlight(const QList<double> &values)
{
    const Extremes found = extremes(values);
    return found.max != found.min && found.max > 0;
}

bool showsLowest(const QList<double> &values)
{
    return showsHighlight(values) && extremes(values).min > 0;
}

double barHeight(double value, double scale, double trackHeight)
{
    const double share = scale != 0 ? value / scale : 0;
    // The lower bound shrinks with a track under 2, since std::clamp needs its bounds in order. In
    // a track of 100, value 1 at scale 200 gives 0.5, raised to 2.
    return std::clamp(share * trackHeight, std::min(2.0, trackHeight), trackHeight);
}

Strip strip(int count, double availableWidth, bool compact)
{
    Strip shape{.width = std::max(0.0, availableWidth)};
    if (compact && count > 20)
        shape = {.width = 800, .scrolls = true};
    else if (compact && count > 10)
        shape = {.width = 550, .scrolls = true};
    shape.columnWidth = count > 0 ? shape.width / count : 0;
    return shape;
}

} // namespace MarkedBarGeometry
