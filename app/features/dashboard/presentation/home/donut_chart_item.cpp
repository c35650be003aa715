/*
 * Draws a ring of arcs from a list of values and answers which arc lies under a point. The setters
 * emit changed() when they store a different value, and the constructor ties that signal to
 * update(), so writing a property is enough to get a repaint. Painting and hit testing both take
 * their slices from DonutGeometry and the item's shorter side, so the two must keep agreeing on
 * these inputs.
 */
#include "features/dashboard/presentation/home/donut_chart_item.h"

#include "core/theme/app_colors.h"
#include "core/theme/content_colours.h"
#include "core/widgets/charts/chart_geometry.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

DonutChart::DonutChart(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &DonutChart::changed, this, [this] { update(); });
}

QColor DonutChart::sliceColor(int index, bool dark)
{
    const auto &slices = dark ? AppColors::donutSlicesDark : AppColors::donutSlicesLight;
    // A negative index counts as 0, since the unsigned cast would otherwise turn it into a huge
    // number. With five colours, index 7 gives slot 2.
    const auto slot = static_cast<std::size_t>(std::max(index, 0)) % slices.size();
    return QColor::fromRgba(slices.at(slot));
}

int DonutChart::sliceAt(double x, double y) const
{
    const double side = std::min(width(), height());
    return DonutGeometry::sliceAt(QPointF(x, y), side, m_values).value_or(-1);
}

void DonutChart::paint(QPainter *painter)
{
    const QList<DonutGeometry::Slice> arcs = DonutGeometry::slices(m_values, m_progress);
    if (arcs.isEmpty())
        return;
    const double side = std::min(width(), height());
    // The inset of 8 keeps the widest pen inside the item: for a side of 200 the radius is 92, and
    // half of the 15 wide pen reaches 99.5.
    const double radius = side / 2 - 8;
    const QRectF ring(width() / 2 - radius, height() / 2 - radius, 2 * radius, 2 * radius);
    painter->setRenderHint(QPainter::Antialiasing);

    QPen track(QColor::fromRgba(m_dark ? AppColors::ringTrackOnDark : AppColors::ringTrackOnLight),
               10);
    painter->setPen(track);
    painter->drawEllipse(ring);

    // QPainter's arcs run counter-clockwise from three o'clock, in sixteenths of a degree.
    const auto qtAngle = [](double clockwiseFromUp) {
        // Straight up (0) becomes 90 degrees, or 1440; a quarter turn clockwise becomes 0, three
        // o'clock.
        return static_cast<int>(std::lround((90 - clockwiseFromUp * 180 / std::numbers::pi) * 16));
    };
    const auto qtSpan = [](double sweep) {
        // The minus sign makes the arc run clockwise: a half turn gives -2880.
        return -static_cast<int>(std::lround(sweep * 180 / std::numbers::pi * 16));
    };
    for (int i = 0; i < arcs.size(); ++i) {
        const bool selected = i == m_selectedIndex;
        QColor colour = sliceColor(i, m_dark);
        // The selected arc keeps its full opacity.
        if (!selected)
            colour.setAlphaF(m_selectedIndex < 0 ? 0.85f : 0.30f);
        QPen pen(colour, selected ? 15 : 10);
        pen.setCapStyle(Qt::RoundCap);
        painter->setPen(pen);
        painter->drawArc(ring, qtAngle(arcs.at(i).start), qtSpan(arcs.at(i).sweep));
    }
}

void DonutChart::setValues(const QList<double> &values)
{
    if (values == m_values)
        return;
    m_values = values;
    emit changed();
}

void DonutChart::setSelectedIndex(int index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit changed();
}

void DonutChart::setProgress(double progress)
{
    // The comparison is relative, so 0 equals nothing but an exact 0 and the first step away from
    // it is always announced.
    if (qFuzzyCompare(progress, m_progress))
        return;
    m_progress = progress;
    emit changed();
}

void DonutChart::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit changed();
}
