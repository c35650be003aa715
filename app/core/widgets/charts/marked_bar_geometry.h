#pragma once

#include <QList>
#include <optional>

// The geometry of a bar chart that marks its peak and its lowest bar, apart from any painting
// so it can be checked.
namespace MarkedBarGeometry {

enum class Mark { none, peak, lowest };

// The extremes of the values: `max` is the largest value but never below 0, `min` the smallest
// but never above `max`; bars are scaled to `scale` (max, or 1 when max is 0).
struct Extremes
{
    double max = 0;
    double min = 0;
    double scale = 1;

    bool operator==(const Extremes &) const = default;
};
Extremes extremes(const QList<double> &values);

// Nothing to chart: no values, or every value exactly 0.
bool isEmpty(const QList<double> &values);

// Each bar's mark. When the bars differ from the scale, the first bar equal to the scale is the
// peak and the first equal to the minimum the lowest (no peak when every value is 0 or below);
// when every bar equals the scale none is marked.
QList<Mark> marks(const QList<double> &values);
std::optional<int> peakIndex(const QList<double> &values);
std::optional<int> lowestIndex(const QList<double> &values);

// The line under the chart names the peak when the extremes differ and the peak is above 0,
// and the lowest bar only when it is above 0 as well.
bool showsHighlight(const QList<double> &values);
bool showsLowest(const QList<double> &values);

// A bar's height in a track of `trackHeight`: its share of the scale, at least 2.
double barHeight(double value, double scale, double trackHeight);

// How wide the chart is drawn: narrow windows give more than 20 bars an 800-wide strip and 11
// to 20 bars a 550-wide one, both scrolled sideways; otherwise the available width.
struct Strip
{
    double width = 0;
    double columnWidth = 0; // the strip's width shared equally by the bars
    bool scrolls = false;

    bool operator==(const Strip &) const = default;
};
Strip strip(int count, double availableWidth, bool compact);

} // namespace MarkedBarGeometry
