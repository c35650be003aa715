#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

// Small pieces the painted charts share.
namespace ChartPainting {
// The colour with its alpha replaced.
QColor withAlpha(QColor colour, double alpha);
// A rectangle with its top corners rounded by `radius` (less for a narrow or low rectangle).
QPainterPath topRounded(const QRectF &rect, double radius);
} // namespace ChartPainting
