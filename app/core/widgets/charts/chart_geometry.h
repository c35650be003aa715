#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <optional>

// The geometry of the painted charts, apart from any painting so it can be checked.
// Angles are radians measured clockwise from straight up, the direction the first slice starts.

namespace DonutGeometry {
struct Slice
{
    double start = 0; // where the arc is drawn from
    double sweep = 0; // its length

    bool operator==(const Slice &) const = default;
};

// The ring's arcs for the shares `values` at `progress` (0 … 1) of the sweep: each slice starts
// 0.06 after its share begins and keeps a gap of 0.12 to the next. No arcs when the shares do not
// add up to more than 0 (every category sold nothing).
QList<Slice> slices(const QList<double> &values, double progress);
// The slice under `position` in a donut square of side `side`: none in the hole (inside 0.6 of
// the radius), outside the ring, or when the shares add up to nothing.
std::optional<int> sliceAt(QPointF position, double side, const QList<double> &values);
} // namespace DonutGeometry

namespace BarGeometry {
// The bars of `values` in an area of `size` at growth `progress` (0 … 1): in slots of equal
// width, 0.52 of a slot wide, the tallest `peakShare` of the height (never beyond it); bars of
// no height are empty rectangles on the bottom edge. All bars are empty when no value is above 0.
QList<QRectF> bars(const QList<double> &values, QSizeF size, double progress,
                   double peakShare = 0.85);
// The height of the line of the values' average, drawn to the same scale as bars(); none when
// no value is above 0.
std::optional<double> averageLineY(const QList<double> &values, double height, double progress,
                                   double peakShare = 0.85);
// The slot under x, clamped to the bars; -1 without bars.
int indexAt(double x, double width, int count);
// The bar shown as active while none is touched: the last one for the day and month series
// (granularity 0 and 2); for the week (1), the first label naming the weekday (1 Monday … 7
// Sunday) in English or Hindi, else weekday - 1 clamped to the bars. 0 without labels.
int defaultActiveIndex(const QStringList &labels, int granularity, int weekday);
// The active bar's value bubble for a text of `textSize`: centred over the bar, its left edge
// kept 2 inside the area (the left edge wins when the area is too narrow), its bottom 8 above
// the bar's top.
QRectF tooltipBubble(QSizeF textSize, const QRectF &bar, double areaWidth);
} // namespace BarGeometry

namespace BlobGeometry {
// The banner's soft blob around `centre`: eight quadratic curves whose ends wave between 0.85
// and 1 of `radius`.
QPainterPath blobPath(QPointF centre, double radius);
} // namespace BlobGeometry
