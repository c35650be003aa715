/*
 * Loads the printer fonts once and answers both drawing and measuring from that one set.
 */
#include "core/services/printer/raster_text_font.h"

#include "core/theme/app_fonts.h"

#include <QFontMetrics>

namespace {
struct FontMetrics
{
    QFont regular;
    QFont bold;
    int lineHeight = 0;
    int ascent = 0;
};

const FontMetrics &metrics()
{
    // Made on the first call and kept; AppFonts::install() has to run before the fonts are asked
    // for.
    static const FontMetrics loaded = [] {
        AppFonts::install();
        FontMetrics result;
        result.regular = AppFonts::font(RasterTextFont::pixelSize, QFont::Normal);
        result.bold = AppFonts::font(RasterTextFont::pixelSize, QFont::Bold);
        QFont devanagari(AppFonts::devanagariFamily());
        devanagari.setPixelSize(RasterTextFont::pixelSize);
        const QFontMetrics latin(result.regular);
        const QFontMetrics hindi(devanagari);
        // Ascent and descent are maximised apart, so either script fits around one baseline:
        // ascents 23 and 25 with descents 9 and 6 give 25 + 9 = 34.
        result.ascent = std::max(latin.ascent(), hindi.ascent());
        result.lineHeight = result.ascent + std::max(latin.descent(), hindi.descent());
        return result;
    }();
    return loaded;
}
} // namespace

namespace RasterTextFont {
QFont font(bool bold)
{
    return bold ? metrics().bold : metrics().regular;
}

int lineHeight()
{
    return metrics().lineHeight;
}

int ascent()
{
    return metrics().ascent;
}

int textWidth(const QString &text)
{
    return QFontMetrics(metrics().regular).horizontalAdvance(text);
}
} // namespace RasterTextFont
