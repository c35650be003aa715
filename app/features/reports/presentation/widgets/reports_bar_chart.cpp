/*
 * Paints a bar chart from values, colours, a hovered index and a growth progress. Each setter
 * ignores an equal value, otherwise stores it and emits changed(), which the constructor connects
 * to update() so that a repaint is scheduled. Painting and hit testing both take their layout from
 * BarGeometry, so the bar found by indexAt corresponds to the one drawn.
 */
#include "features/reports/presentation/widgets/reports_bar_chart.h"

#include "core/widgets/charts/chart_geometry.h"
#include "core/widgets/charts/chart_painting.h"

#include <QLinearGradient>
#include <QPainter>

ReportsBarChart::ReportsBarChart(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // The one signal also notifies all five properties, so bindings to any of them are evaluated
    // again whichever one changed.
    connect(this, &ReportsBarChart::changed, this, [this] { update(); });
}

int ReportsBarChart::indexAt(double x) const
{
    return BarGeometry::indexAt(x, width(), static_cast<int>(m_values.size()));
}

void ReportsBarChart::paint(QPainter *painter)
{
    using ChartPainting::withAlpha;
    if (m_values.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    painter->setPen(QPen(withAlpha(m_gridColor, 0.25), 1));
    // A height of 300 puts the lines at 0, 100, 200 and 300.
    for (const double y : {0.0, h / 3, 2 * h / 3, h})
        painter->drawLine(QPointF(0, y), QPointF(w, y));
    // Uses the same progress and peakShare as the bars below to stay on their scale, and is drawn
    // first so that the bars cover it. Without an average no line is drawn.
    if (const auto average = BarGeometry::averageLineY(m_values, h, m_progress, peakShare)) {
        painter->setPen(QPen(withAlpha(m_barColor, 0.25), 1));
        painter->drawLine(QPointF(0, *average), QPointF(w, *average));
    }
    const QList<QRectF> bars = BarGeometry::bars(m_values, size(), m_progress, peakShare);
    for (int i = 0; i < bars.size(); ++i) {
        const QRectF &bar = bars.at(i);
        // Written as a negation so that a NaN height is skipped too; `height <= 0` would let it
        // through.
        if (!(bar.height() > 0))
            continue;
        // An index without a bar, such as the initial -1, highlights nothing.
        const bool hovered = i == m_hoveredIndex;
        // Runs from the foot of the bar up, so stop 0 is the more opaque bottom and stop 1 the
        // fainter top.
        QLinearGradient fill(bar.bottomLeft(), bar.topLeft());
        fill.setColorAt(0, withAlpha(m_barColor, hovered ? 1.0 : 0.45));
        fill.setColorAt(1, withAlpha(m_barColor, hovered ? 0.7 : 0.2));
        painter->setBrush(fill);
        painter->setPen(hovered ? QPen(withAlpha(m_barColor, 0.3), 1.5) : QPen(Qt::NoPen));
        // Half of the shorter side is the limit, so the corners never overlap: a bar 10 wide and 4
        // high gets radius 2 instead of 8.
        const double radius = std::min({8.0, bar.width() / 2, bar.height() / 2});
        painter->drawRoundedRect(bar, radius, radius);
    }
}

void ReportsBarChart::setValues(const QList<double> &values)
{
    if (values == m_values)
        return;
    m_values = values;
    emit changed();
}

void ReportsBarChart::setHoveredIndex(int index)
{
    if (index == m_hoveredIndex)
        return;
    m_hoveredIndex = index;
    emit changed();
}

void ReportsBarChart::setProgress(double progress)
{
    if (progress == m_progress)
        return;
    m_progress = progress;
    emit changed();
}

void ReportsBarChart::setBarColor(const QColor &colour)
{
    if (colour == m_barColor)
        return;
    m_barColor = colour;
    emit changed();
}

void ReportsBarChart::setGridColor(const QColor &colour)
{
    if (colour == m_gridColor)
        return;
    m_gridColor = colour;
    emit changed();
}
