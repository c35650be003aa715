#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

// The picture of a soft shadow: a rounded rectangle of the colour with `blur` pixels of fall-off
// around it, blurred as a CSS box shadow is (a Gaussian of blur / 2 deviation). A shadow larger
// than its picture is drawn by stretching the picture's middle row and column.
namespace SoftShadowImage {

// The fixed border of the picture on each side, in pixels: the fall-off outside the shape,
// the corner, and the fall-off inside the shape.
int border(qreal cornerRadius, int blur);

// The smallest picture that holds every border whole, with one middle row and column to stretch.
int stretchableSize(qreal cornerRadius, int blur);

// The shadow of a rounded rectangle `blur` pixels inside the picture's edges, premultiplied;
// a null image for an empty size.
QImage render(QSize size, qreal cornerRadius, int blur, const QColor &color);

} // namespace SoftShadowImage
