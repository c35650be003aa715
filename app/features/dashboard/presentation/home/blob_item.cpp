/*
 * Paints two blobs over the item, clipped to a rounded rectangle of its own size.
 */
#include "features/dashboard/presentation/home/blob_item.h"

#include "core/theme/app_colors.h"
#include "core/widgets/charts/chart_geometry.h"

#include <QPainter>
#include <QPainterPath>

BannerBlobs::BannerBlobs(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &BannerBlobs::changed, this, [this] { update(); });
}

void BannerBlobs::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, width(), height()), m_cornerRadius, m_cornerRadius);
    // The clip must be set before the blobs are drawn, since they reach past the edges.
    painter->setClipPath(shape);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor::fromRgba(AppColors::bubbleWash));
    // Both points are taken from the item's size: at 300 by 120 they are (260, 8) and (16, 116).
    painter->drawPath(BlobGeometry::blobPath(QPointF(width() - 40, 8), 60));
    painter->setBrush(QColor::fromRgba(AppColors::bubbleWashFaint));
    painter->drawPath(BlobGeometry::blobPath(QPointF(16, height() - 4), 45));
}

void BannerBlobs::setCornerRadius(double radius)
{
    if (qFuzzyCompare(radius, m_cornerRadius))
        return;
    m_cornerRadius = radius;
    emit changed();
}
