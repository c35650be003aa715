/*
 * Draws a bar chart whose bars grow from the heights on screen to those of new values. The setters
 * ignore an unchanged value, otherwise store it, refresh the strip's width where it depends on the
 * value, and emit changed, which asks for a repaint. While m_growth runs, each of its steps asks
 * for one too, and paint then takes every bar's height from shownHeight. The start heights, target
 * heights and m_growth belong together: setValues replaces them in one go, and shownHeight blends
 * them.
 */
#include "features/products/presentation/analytics/product_sales_chart.h"

#include "core/theme/app_colors.h"
#include "core/widgets/charts/chart_painting.h"
#include "core/widgets/charts/marked_bar_geometry.h"
#include "features/products/presentation/product_figures.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

ProductSalesChart::ProductSalesChart(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitHeight(chartHeight);
    m_growth.setStartValue(0.0);
    m_growth.setEndValue(1.0);
    m_growth.setDuration(400);
    m_growth.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_growth, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // The colours and the font are MEMBER properties without a setter here, so their change signal
    // is what gets them repainted.
    connect(this, &ProductSalesChart::changed, this, [this] { update(); });
}

QList<int> ProductSalesChart::barMarks() const
{
    QList<int> marks;
    for (MarkedBarGeometry::Mark mark : MarkedBarGeometry::marks(m_values))
        marks.append(static_cast<int>(mark));
    return marks;
}

double ProductSalesChart::shownHeight(int index) const
{
    const double target = m_targetHeights.value(index);
    if (m_growth.state() != QAbstractAnimation::Running)
        return target;
    // A bar that had no predecessor, as when 7 values become 12, has no start height and grows
    // from 0.
    const double start = m_startHeights.value(index, 0);
    return start + (target - start) * m_growth.currentValue().toDouble();
}

void ProductSalesChart::setValues(const QList<double> &values)
{
    if (values == m_values)
        return;
    // The heights now on screen must be read before anything below changes, because shownHeight
    // needs the old targets, the old starts and the running growth. Values that arrive halfway
    // through a growth thus continue from there without a jump.
    QList<double> shown;
    for (int i = 0; i < m_targetHeights.size(); ++i)
        shown.append(shownHeight(i));
    m_values = values;
    const double scale = MarkedBarGeometry::extremes(values).scale;
    m_targetHeights.clear();
    for (double value : values)
        m_targetHeights.append(MarkedBarGeometry::barHeight(value, scale, trackHeight));
    m_startHeights = shown;
    // Starting an animation that is already running does nothing, so it is stopped first to begin
    // again at 0. Without animation it stays stopped, and shownHeight gives the new targets at
    // once.
    m_growth.stop();
    if (m_animated)
        m_growth.start();
    updateStrip();
    emit changed();
}

void ProductSalesChart::setAvailableWidth(double width)
{
    if (qFuzzyCompare(width, m_availableWidth))
        return;
    m_availableWidth = width;
    updateStrip();
    emit changed();
}

void ProductSalesChart::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    updateStrip();
    emit changed();
}

// Depends on the number of values, the available width and the compact flag, so the setter of each
// calls it, and does so before changed is emitted: listeners then read the new scrolls value.
void ProductSalesChart::updateStrip()
{
    const MarkedBarGeometry::Strip strip =
        MarkedBarGeometry::strip(int(m_values.size()), m_availableWidth, m_compact);
    m_scrolls = strip.scrolls;
    setImplicitWidth(strip.width);
}

void ProductSalesChart::setLabels(const QStringList &labels)
{
    if (labels == m_labels)
        return;
    m_labels = labels;
    emit changed();
}

void ProductSalesChart::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    emit changed();
}

void ProductSalesChart::setAnimated(bool animated)
{
    if (animated == m_animated)
        return;
    // Read only when new values arrive, so a growth already under way runs to its end.
    m_animated = animated;
    emit changed();
}

void ProductSalesChart::paint(QPainter *painter)
{
    if (m_values.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < m_values.size(); ++i)
        paintColumn(painter, i, shownHeight(i));
}

void ProductSalesChart::paintColumn(QPainter *painter, int index, double height) const
{
    using ChartPainting::withAlpha;
    using MarkedBarGeometry::Mark;
    // Divides by the number of values, which is at least 1 because paint calls this once per
    // value.
    const double column = width() / m_values.size();
    const double left = index * column;
    const Mark mark = MarkedBarGeometry::marks(m_values).at(index);
    const bool marked = mark != Mark::none;
    const QColor colour = mark == Mark::peak ? m_peak : mark == Mark::lowest ? m_lowest : m_accent;

    const double value = m_values.at(index);
    if (value > 0) {
        QFont caption(m_fontFamily);
        caption.setPixelSize(9);
        caption.setWeight(marked ? QFont::ExtraBold : QFont::DemiBold);
        painter->setFont(caption);
        painter->setPen(mark == Mark::peak     ? m_peak
                        : mark == Mark::lowest ? m_lowest
                                               : m_secondaryText);
        painter->drawText(QRectF(left, topSpace, column, captionHeight), Qt::AlignCenter,
                          QStringLiteral("₹") + ProductFigures::wholeNumber(value));
    }

    // Half the column, held between 4 and 28: a column of 40 gives a bar of 20, one of 100 gives
    // 28 and one of 6 gives 4.
    const double barWidth = std::clamp(column * 0.5, 4.0, 28.0);
    // The track begins at 16 + 12 + 6 = 34 and ends at 138. The label box starts 10 below that, at
    // 148, and ends at 162, the chart's height; a change to one of these distances must also be
    // made in chartHeight.
    const double trackTop = topSpace + captionHeight + 6;
    const QRectF track(left + (column - barWidth) / 2, trackTop, barWidth, trackHeight);
    painter->setPen(Qt::NoPen);
    painter->setBrush(
        QColor::fromRgba(m_dark ? AppColors::barTrackOnDark : AppColors::barTrackOnLight));
    painter->drawRoundedRect(track, 6, 6);

    // Measured up from the track's foot, since y grows downwards: a height of 26 puts the top at
    // 138 - 26 = 112.
    const QRectF bar(track.left(), track.bottom() - height, barWidth, height);
    // The peak's halo is 2 wider on each side and is painted first so that the bar covers its
    // middle.
    if (mark == Mark::peak) {
        painter->setBrush(withAlpha(colour, 0.25));
        painter->drawPath(ChartPainting::topRounded(bar.adjusted(-2, -2, 2, 2), 8));
    }
    QLinearGradient fill(bar.topLeft(), bar.bottomLeft());
    fill.setColorAt(0, colour);
    fill.setColorAt(1, withAlpha(colour, 0.2));
    painter->setBrush(fill);
    painter->drawPath(ChartPainting::topRounded(bar, 6));

    QFont label(m_fontFamily);
    label.setPixelSize(10);
    label.setWeight(marked ? QFont::Bold : QFont::Medium);
    painter->setFont(label);
    painter->setPen(marked ? m_primaryText : m_mutedText);
    const QRectF labelBox(left, trackTop + trackHeight + 10, column, labelHeight);
    // The clip cuts a long label at its column's edge; restoring lifts it again, or the next
    // columns would be drawn inside this label's box. A value without a label gets an empty text.
    painter->save();
    painter->setClipRect(labelBox);
    painter->drawText(labelBox, Qt::AlignHCenter | Qt::AlignTop, m_labels.value(index));
    painter->restore();
}
