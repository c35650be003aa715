/*
 * Draws the sales bars from a list of values, a growth progress and two colours. BarGeometry turns
 * the values into rectangles, paint draws them with their labels, and the active bar's bubble
 * comes last so that no bar or label covers it. The setters emit changed, which the constructor
 * ties to a repaint.
 */
#include "features/dashboard/presentation/home/bar_chart_item.h"

#include "core/theme/app_colors.h"
#include "core/utils/dashboard_amounts.h"
#include "core/widgets/charts/chart_geometry.h"
#include "core/widgets/charts/chart_painting.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

SalesBarChart::SalesBarChart(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // update() only schedules a paint, so several setters called before the next frame end in one
    // repaint.
    connect(this, &SalesBarChart::changed, this, [this] { update(); });
}

// The bar's height plays no part, so a touch above a short bar still finds it.
int SalesBarChart::indexAt(double x) const
{
    return BarGeometry::indexAt(x, width(), static_cast<int>(m_values.size()));
}

void SalesBarChart::paint(QPainter *painter)
{
    if (m_values.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    const QList<QRectF> bars = BarGeometry::bars(m_values, size(), m_progress);
    QFont labelFont(m_fontFamily);
    labelFont.setPixelSize(9);
    painter->setFont(labelFont);
    const QFontMetricsF metrics(labelFont);
    for (int i = 0; i < bars.size(); ++i) {
        const QRectF &bar = bars.at(i);
        // Written as a negation so that a NaN height is skipped too.
        if (!(bar.height() > 0))
            continue;
        const bool active = i == m_activeIndex;
        paintBar(painter, bar, active);
        // The active bar's value goes into the bubble instead, and a value of 0 gets no label.
        if (active || !(m_values.at(i) > 0))
            continue;
        const QString text = DashboardAmounts::formatValue(m_values.at(i));
        // The label sits 4 above its bar but stays at least 2 below the top edge. With a text
        // height of 11, a bar top of 40 gives 25, while a bar top of 10 gives -5, which becomes 2.
        const double top = std::clamp(bar.top() - metrics.height() - 4, 2.0, height());
        // Set again for each label, because paintBar leaves the painter without a pen.
        painter->setPen(ChartPainting::withAlpha(m_labelColor, m_dark ? 1.0 : 0.8));
        painter->drawText(QRectF(bar.center().x() - 40, top, 80, metrics.height()),
                          Qt::AlignHCenter | Qt::AlignTop, text);
    }
    // setActiveIndex takes any number and setValues may shorten the list under it, so the range is
    // checked here.
    if (m_activeIndex >= 0 && m_activeIndex < bars.size())
        paintBubble(painter, bars.at(m_activeIndex), m_values.at(m_activeIndex));
}

void SalesBarChart::paintBar(QPainter *painter, const QRectF &bar, bool active) const
{
    using ChartPainting::withAlpha;
    QLinearGradient fill(bar.topLeft(), bar.bottomLeft());
    fill.setColorAt(0, active ? m_barColor : withAlpha(m_barColor, m_dark ? 0.72 : 0.55));
    fill.setColorAt(1, withAlpha(m_barColor, m_dark ? 0.82 : 0.60));
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawPath(ChartPainting::topRounded(bar, 6));
    if (!active)
        return;
    painter->setPen(QPen(QColor::fromRgba(AppColors::barEdge), 1.5));
    painter->drawLine(QPointF(bar.left() + 1, bar.top()), QPointF(bar.right() - 1, bar.top()));
}

void SalesBarChart::paintBubble(QPainter *painter, const QRectF &bar, double value) const
{
    QFont font(m_fontFamily);
    font.setPixelSize(10);
    font.setBold(true);
    const QString text = DashboardAmounts::formatValue(value);
    const QFontMetricsF metrics(font);
    const QRectF bubble = BarGeometry::tooltipBubble(
        QSizeF(metrics.horizontalAdvance(text), metrics.height()), bar, width());
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgba(AppColors::tooltipShadow));
    painter->drawRoundedRect(bubble.translated(0, 2), 6, 6);
    painter->setBrush(m_barColor);
    painter->drawRoundedRect(bubble, 6, 6);
    // The tip follows the bar's centre, not the bubble's, so the arrow points at the bar even when
    // the two differ. A tip of 50 and a bubble bottom of 20 give (46, 20), (54, 20) and (50, 24).
    const double tip = bar.center().x();
    const QPointF arrow[3] = {QPointF(tip - 4, bubble.bottom()), QPointF(tip + 4, bubble.bottom()),
                              QPointF(tip, bubble.bottom() + 4)};
    painter->drawPolygon(arrow, 3);
    painter->setFont(font);
    painter->setPen(QColor::fromRgba(AppColors::onFill));
    painter->drawText(bubble.adjusted(6, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, text);
}

void SalesBarChart::setValues(const QList<double> &values)
{
    if (values == m_values)
        return;
    m_values = values;
    emit changed();
}

void SalesBarChart::setActiveIndex(int index)
{
    if (index == m_activeIndex)
        return;
    m_activeIndex = index;
    emit changed();
}

void SalesBarChart::setProgress(double progress)
{
    // The comparison is relative: 0 equals only 0, so the first small step of a growth from 0
    // still repaints.
    if (qFuzzyCompare(progress, m_progress))
        return;
    m_progress = progress;
    emit changed();
}

void SalesBarChart::setBarColor(const QColor &colour)
{
    if (colour == m_barColor)
        return;
    m_barColor = colour;
    emit changed();
}

void SalesBarChart::setLabelColor(const QColor &colour)
{
    if (colour == m_labelColor)
        return;
    m_labelColor = colour;
    emit changed();
}

void SalesBarChart::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit changed();
}

void SalesBarChart::setFontFamily(const QString &family)
{
    if (family == m_fontFamily)
        return;
    m_fontFamily = family;
    emit changed();
}
