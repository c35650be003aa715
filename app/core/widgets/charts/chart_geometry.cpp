/*
 * Computes chart shapes from values and finds the slice or bar under a pointer, without drawing or
 * keeping state. The donut functions divide the circle by the same shares, so a hit matches the
 * slice drawn there. Bars and their average line share one scale, the largest value, and must get
 * the same peakShare and progress to line up.
 */
#include "core/widgets/charts/chart_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ChartGeometryDetail {
constexpr double fullTurn = 2 * std::numbers::pi;
constexpr double sliceGap = 0.12;

// Adds negative values too. A sum that is infinite or not a number becomes 0, which callers treat
// as nothing to show.
double positiveTotal(const QList<double> &values)
{
    double total = 0;
    for (double value : values)
        total += value;
    return std::isfinite(total) ? total : 0;
}

// Starts from 0, so an empty or all-negative list gives 0.
double maximum(const QList<double> &values)
{
    double largest = 0;
    for (double value : values)
        largest = std::max(largest, value);
    return largest;
}
} // namespace ChartGeometryDetail

namespace DonutGeometry {

QList<Slice> slices(const QList<double> &values, double progress)
{
    namespace d = ChartGeometryDetail;
    const double total = d::positiveTotal(values);
    if (!(total > 0))
        return {};
    QList<Slice> arcs;
    double start = 0;
    for (double value : values) {
        const double share = value / total * d::fullTurn;
        // Half the gap falls on each side of a slice, and progress shortens the sweep but not the
        // start. Values 1 and 3 at full progress have shares 1.571 and 4.712, so they start at
        // 0.06 and 1.631 and sweep 1.451 and 4.592. The floor of 0.02 keeps tiny slices from
        // vanishing or turning negative.
        const double sweep = std::clamp(share * progress - d::sliceGap, 0.02, d::fullTurn);
        arcs.append({.start = start + d::sliceGap / 2, .sweep = sweep});
        start += share;
    }
    return arcs;
}

std::optional<int> sliceAt(QPointF position, double side, const QList<double> &values)
{
    namespace d = ChartGeometryDetail;
    const double radius = side / 2;
    const QPointF offset = position - QPointF(radius, radius);
    const double distance = std::hypot(offset.x(), offset.y());
    // Only the ring counts: with a side of 200, distances from 60 to 100 hit.
    if (distance < 0.6 * radius || distance > radius)
        return std::nullopt;
    const double total = d::positiveTotal(values);
    if (!(total > 0))
        return std::nullopt;
    // Clockwise from straight up: screen y grows downwards.
    double angle = std::atan2(offset.x(), -offset.y());
    // atan2 is negative on the left half; a point straight left goes from -π/2 to 3π/2.
    if (angle < 0)
        angle += d::fullTurn;
    double start = 0;
    for (int i = 0; i < values.size(); ++i) {
        const double end = start + values.at(i) / total * d::fullTurn;
        // The end is exclusive, so a border belongs to the next slice and a zero value is never
        // hit. Gaps count towards their slice.
        if (start <= angle && angle < end)
            return i;
        start = end;
    }
    return std::nullopt;
}

} // namespace DonutGeometry

namespace BarGeometry {

QList<QRectF> bars(const QList<double> &values, QSizeF size, double progress, double peakShare)
{
    const double largest = ChartGeometryDetail::maximum(values);
    const double slot = values.isEmpty() ? 0 : size.width() / values.size();
    const double barWidth = 0.52 * slot;
    QList<QRectF> rects;
    rects.reserve(values.size());
    for (int i = 0; i < values.size(); ++i) {
        // Negative values become bars of no height.
        const double ratio = largest > 0 ? std::max(0.0, values.at(i) / largest) : 0;
        // Values 5 and 10 in 200 by 100, with peakShare 0.8 and full progress, give heights 40 and
        // 80, each 52 wide, at left 24 and 124.
        const double height =
            std::clamp(ratio * peakShare * size.height() * progress, 0.0, size.height());
        const double left = i * slot + (slot - barWidth) / 2;
        rects.append(QRectF(left, size.height() - height, barWidth, height));
    }
    return rects;
}

std::optional<double> averageLineY(const QList<double> &values, double height, double progress,
                                   double peakShare)
{
    const double largest = ChartGeometryDetail::maximum(values);
    if (!(largest > 0))
        return std::nullopt;
    double sum = 0;
    for (const double value : values)
        sum += value;
    // For values 5 and 10 at height 100 and peakShare 0.8, the average 7.5 stands 60 high, so y is
    // 40. A largest value above 0 means the list is not empty.
    return height - sum / values.size() / largest * height * peakShare * progress;
}

int indexAt(double x, double width, int count)
{
    if (count <= 0 || !(width > 0))
        return -1;
    const int index = static_cast<int>(std::floor(x / (width / count)));
    // Positions beyond either edge go to the nearest bar: x 250 in a width of 200 with 4 bars
    // gives 5, held to 3.
    return std::clamp(index, 0, count - 1);
}

int defaultActiveIndex(const QStringList &labels, int granularity, int weekday)
{
    if (labels.isEmpty())
        return 0;
    const int last = static_cast<int>(labels.size()) - 1;
    if (granularity != 1)
        return last;
    static const QStringList english = {
        QStringLiteral("mon"), QStringLiteral("tue"), QStringLiteral("wed"), QStringLiteral("thu"),
        QStringLiteral("fri"), QStringLiteral("sat"), QStringLiteral("sun")};
    static const QStringList hindi = {
        QStringLiteral("सोम"), QStringLiteral("मंगल"), QStringLiteral("बुध"), QStringLiteral("गुरु"),
        QStringLiteral("शुक्र"), QStringLiteral("शनि"), QStringLiteral("रवि")};
    // Weekday 1 is Monday; the clamp keeps the list lookups in range for other numbers.
    const int day = std::clamp(weekday, 1, 7) - 1;
    for (int i = 0; i < labels.size(); ++i) {
        const QString label = labels.at(i).trimmed().toLower();
        // A label only has to contain the short name, so "Monday" matches "mon".
        if (label.contains(english.at(day)) || label.contains(hindi.at(day)))
            return i;
    }
    // When no label names the day, its position is used: weekday 3 gives index 2, or the last
    // label if there are fewer.
    return std::clamp(weekday - 1, 0, last);
}

QRectF tooltipBubble(QSizeF textSize, const QRectF &bar, double areaWidth)
{
    const double width = textSize.width() + 12;
    const double height = textSize.height() + 6;
    // The left margin is applied last, so a bubble wider than the area keeps its start visible and
    // runs over on the right.
    const double left =
        std::max(2.0, std::min(bar.center().x() - width / 2, areaWidth - width - 2));
    return QRectF(left, bar.top() - 8 - height, width, height);
}

} // namespace BarGeometry

namespace BlobGeometry {

QPainterPath blobPath(QPointF centre, double radius)
{
    constexpr int points = 8;
    QPainterPath path(centre + QPointF(radius, 0));
    for (int i = 1; i <= points; ++i) {
        const double angle = static_cast<double>(i) / points * ChartGeometryDetail::fullTurn;
        const double previous = static_cast<double>(i - 1) / points * ChartGeometryDetail::fullTurn;
        const double middle = (previous + angle) / 2;
        // The sine makes the outline uneven: the end points lie between 0.7 of the radius, at 90
        // degrees, and the full radius, at 270.
        const double reach = radius * (0.85 + 0.15 * std::sin(3 * angle));
        // The control point lies halfway between the two angles and outside the radius, which
        // makes each curve bulge outwards.
        const QPointF control = centre + 1.1 * radius * QPointF(std::cos(middle), std::sin(middle));
        path.quadTo(control, centre + reach * QPointF(std::cos(angle), std::sin(angle)));
    }
    path.closeSubpath();
    return path;
}

} // namespace BlobGeometry
