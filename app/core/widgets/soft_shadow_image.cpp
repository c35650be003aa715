/*
 * Renders the picture of a shadow in two stages. A rounded rectangle is drawn as plain coverage
 * and softened by three box blurs along rows and columns, and only then is the colour laid over
 * the result. The size helpers tell a caller how much of the picture must stay unstretched; they
 * and render() have to agree on the inset of `blur` pixels.
 */
#include "core/widgets/soft_shadow_image.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int boxPasses = 3;

// The widths of three box blurs that together come close to a Gaussian of that deviation.
std::array<int, boxPasses> boxWidths(double sigma)
{
    // The width one box would need if all three were equal. Real widths must be odd to have a
    // centre pixel, so the passes are split between the odd widths on either side. For sigma 5 the
    // ideal is about 10.05, giving 9 and 11; lowerCount is 1.5, rounded to 2, so the widths are 9,
    // 9 and 11.
    const double ideal = std::sqrt(12 * sigma * sigma / boxPasses + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double lowerCount = (12 * sigma * sigma - boxPasses * lower * lower - 4 * boxPasses * lower -
                               3 * boxPasses) /
                              (-4.0 * lower - 4);
    const int lowerPasses = int(std::lround(lowerCount));
    std::array<int, boxPasses> widths{};
    for (int pass = 0; pass < boxPasses; ++pass)
        widths[pass] = pass < lowerPasses ? lower : upper;
    return widths;
}

// One box blur along a line of `count` values `stride` apart; what lies beyond the line is 0.
void blurLine(float *values, int count, int stride, int radius, std::vector<float> &scratch)
{
    // The line is overwritten while later windows still need its old values, so the sums read from
    // a copy. The caller passes the same buffer each time to avoid an allocation per line.
    scratch.resize(std::size_t(count));
    for (int index = 0; index < count; ++index)
        scratch[std::size_t(index)] = values[index * stride];
    const float scale = 1.0f / float(2 * radius + 1);
    float sum = 0;
    for (int index = 0; index <= radius && index < count; ++index)
        sum += scratch[std::size_t(index)];
    for (int index = 0; index < count; ++index) {
        values[index * stride] = sum * scale;
        const int entering = index + radius + 1;
        const int leaving = index - radius;
        if (entering < count)
            sum += scratch[std::size_t(entering)];
        if (leaving >= 0)
            sum -= scratch[std::size_t(leaving)];
    }
}

void blurCoverage(std::vector<float> &coverage, int width, int height, int blurPixels)
{
    if (blurPixels <= 0)
        return;
    std::vector<float> scratch;
    for (const int boxWidth : boxWidths(blurPixels / 2.0)) {
        const int radius = (boxWidth - 1) / 2;
        // A box one pixel wide changes nothing. A blur of 1 gives three such boxes.
        if (radius <= 0)
            continue;
        for (int row = 0; row < height; ++row)
            blurLine(coverage.data() + std::size_t(row) * std::size_t(width), width, 1, radius,
                     scratch);
        for (int column = 0; column < width; ++column)
            blurLine(coverage.data() + column, height, width, radius, scratch);
    }
}

} // namespace

namespace SoftShadowImage {

int border(qreal cornerRadius, int blur)
{
    // Radius 12 and blur 10 give 12 + 20 = 32, and so a stretchable picture of 65 pixels.
    return int(std::ceil(std::max<qreal>(0, cornerRadius))) + 2 * std::max(0, blur);
}

int stretchableSize(qreal cornerRadius, int blur)
{
    return 2 * border(cornerRadius, blur) + 1;
}

QImage render(QSize size, qreal cornerRadius, int blur, const QColor &color)
{
    if (size.isEmpty())
        return {};
    blur = std::max(0, blur);
    QImage shape(size, QImage::Format_Alpha8);
    shape.fill(0);
    const QRectF shapeRect = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(blur, blur, -blur, -blur);
    // A picture no larger than twice the blur has no room for the shape and comes out fully
    // transparent.
    if (shapeRect.isValid()) {
        // The painter's scope ends here so that it has finished with the image before its pixels
        // are read.
        QPainter painter(&shape);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const qreal radius =
            std::clamp<qreal>(cornerRadius, 0, std::min(shapeRect.width(), shapeRect.height()) / 2);
        painter.drawRoundedRect(shapeRect, radius, radius);
    }

    const int width = size.width();
    const int height = size.height();
    std::vector<float> coverage(std::size_t(width) * std::size_t(height));
    // Rows are fetched one by one because QImage may pad its scan lines.
    for (int row = 0; row < height; ++row) {
        const uchar *line = shape.constScanLine(row);
        for (int column = 0; column < width; ++column)
            coverage[std::size_t(row) * std::size_t(width) + std::size_t(column)] =
                float(line[column]) / 255.0f;
    }
    blurCoverage(coverage, width, height, blur);

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const float alpha = float(color.alphaF());
    // rgb() leaves the alpha out; it enters once, through `shade`.
    const QRgb opaque = color.rgb();
    for (int row = 0; row < height; ++row) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(row));
        for (int column = 0; column < width; ++column) {
            const float value =
                coverage[std::size_t(row) * std::size_t(width) + std::size_t(column)] * alpha;
            const int shade = std::clamp(int(std::lround(value * 255.0f)), 0, 255);
            line[column] = qPremultiply(qRgba(qRed(opaque), qGreen(opaque), qBlue(opaque), shade));
        }
    }
    return image;
}

} // namespace SoftShadowImage
