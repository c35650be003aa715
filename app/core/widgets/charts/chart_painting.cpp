/*
 * Helpers for painting: one swaps a colour's alpha, the other outlines a bar with curved top
 * corners and a square bottom.
 */
#include "core/widgets/charts/chart_painting.h"

#include <algorithm>

namespace ChartPainting {

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

QPainterPath topRounded(const QRectF &rect, double radius)
{
    // Capped so the curves neither overlap nor pass the bottom: width 10, height 3 and radius 8
    // give min(8, 5, 3) = 3.
    const double r = std::min({radius, rect.width() / 2, rect.height()});
    QPainterPath path;
    path.moveTo(rect.bottomLeft());
    path.lineTo(rect.left(), rect.top() + r);
    path.quadTo(rect.topLeft(), QPointF(rect.left() + r, rect.top()));
    path.lineTo(rect.right() - r, rect.top());
    path.quadTo(rect.topRight(), QPointF(rect.right(), rect.top() + r));
    path.lineTo(rect.bottomRight());
    path.closeSubpath();
    return path;
}

} // namespace ChartPainting
