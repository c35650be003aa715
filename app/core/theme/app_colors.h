#pragma once

#include "core/theme/app_color_scheme.h"

#include <QColor>

// The brand colours and the palette of the theme in force. Views in QML read the same values
// through the `Theme` singleton.
namespace AppColors {
// Brand indigo: the light theme's primary colour and the dark theme's secondary one.
inline constexpr QRgb brandIndigo = 0xFF6366F1;
// Light indigo: the dark theme's primary colour and the light theme's secondary one.
inline constexpr QRgb lightIndigo = 0xFF818CF8;
// Deep indigo: the selected entry of a bottom bar in the light theme.
inline constexpr QRgb deepIndigo = 0xFF4F46E5;

// The palette of the light or the dark theme.
const AppColorScheme &of(bool isDarkTheme);
// Light indigo on the dark theme, brand indigo on the light one.
QColor primaryAdaptive(bool isDarkTheme);
// The colour with its HSL lightness lowered by `amount`, kept within 0..1; alpha is kept.
QColor withLightnessLowered(const QColor &color, double amount);
} // namespace AppColors
