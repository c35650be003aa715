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
// Success green: "online" dots, collected and delivered figures.
inline constexpr QRgb success = 0xFF22C55E;
// The success green lifted for text and dots on dark backgrounds.
inline constexpr QRgb successOnDark = 0xFF4ADE80;
// Alert rose: destructive actions and alert bars, the same in both themes.
inline constexpr QRgb alertRose = 0xFFF43F5E;
// Violet accent of help cards and thumbnails.
inline constexpr QRgb violet = 0xFF8B5CF6;
// The red of video tutorials.
inline constexpr QRgb videoRed = 0xFFFF4B4B;
// The deeper green of the start-selling banner's gradient.
inline constexpr QRgb successStrong = 0xFF16A34A;
// Cyan accent of the customers, delivery orders and stock transfer entries of the menu.
inline constexpr QRgb cyan = 0xFF06B6D4;
// Pink of the fourth price colour of counted goods.
inline constexpr QRgb pink = 0xFFEC4899;
// Deep green and red fills under white text.
inline constexpr QRgb successDeep = 0xFF14532D;
inline constexpr QRgb dangerDeep = 0xFF7F1D1D;
// Other brands' own colours, on their sign-in and chat buttons.
inline constexpr QRgb googleBlue = 0xFF4285F4;
inline constexpr QRgb whatsappGreen = 0xFF25D366;
// Loading placeholder blocks on the light and the dark theme.
inline constexpr QRgb skeletonLight = 0xFFE5E7EB;
inline constexpr QRgb skeletonDark = 0xFF1E1E1E;
// The washes painted charts lay over their card: a bar's or a ring's empty track on the dark and
// the light theme, the bubbles behind a banner, a bar's top edge and a tooltip's shadow.
inline constexpr QRgb barTrackOnDark = 0x0DFFFFFF;
inline constexpr QRgb barTrackOnLight = 0x08000000;
inline constexpr QRgb ringTrackOnDark = 0x0FFFFFFF;
inline constexpr QRgb ringTrackOnLight = 0x0A000000;
inline constexpr QRgb bubbleWash = 0x1AFFFFFF;
inline constexpr QRgb bubbleWashFaint = 0x14FFFFFF;
inline constexpr QRgb barEdge = 0x99FFFFFF;
inline constexpr QRgb tooltipShadow = 0x26000000;
// Text on a filled brand or chart colour.
inline constexpr QRgb onFill = 0xFFFFFFFF;
// The ink of a receipt's preview on its paper.
inline constexpr QRgb receiptInk = 0xFF1E293B;

// The palette of the light or the dark theme.
const AppColorScheme &of(bool isDarkTheme);
// Light indigo on the dark theme, brand indigo on the light one.
QColor primaryAdaptive(bool isDarkTheme);
// The colour with its HSL lightness lowered by `amount`, kept within 0..1; alpha is kept.
QColor withLightnessLowered(const QColor &color, double amount);
} // namespace AppColors
