/*
 * Picks theme-dependent colours and darkens a colour by way of HSL.
 */
#include "core/theme/app_colors.h"

#include <algorithm>

namespace AppColors {
const AppColorScheme &of(bool isDarkTheme)
{
    return isDarkTheme ? AppColorScheme::dark() : AppColorScheme::light();
}

QColor primaryAdaptive(bool isDarkTheme)
{
    return QColor::fromRgba(isDarkTheme ? lightIndigo : brandIndigo);
}

QColor withLightnessLowered(const QColor &color, double amount)
{
    const QColor hsl = color.toHsl();
    // An amount larger than the lightness stops at black: 0.3 lowered by 0.5 gives 0, not -0.2.
    const double lightness = std::clamp(hsl.lightnessF() - amount, 0.0, 1.0);
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness, hsl.alphaF()).toRgb();
}
} // namespace AppColors
