#pragma once

#include <QFont>
#include <QString>

// The proportional 24-pixel font that bitmaps for printers are drawn with: the client's own
// fonts (Inter, with Noto Sans Devanagari for Hindi), so Hindi text is shaped as on screen.
namespace RasterTextFont {
constexpr int pixelSize = 24;

QFont font(bool bold = false);
// Line height and ascent in pixels, tall enough for Latin and Devanagari text.
int lineHeight();
int ascent();
// The advance width of the text in pixels.
int textWidth(const QString &text);
} // namespace RasterTextFont
