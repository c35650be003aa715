#pragma once

#include "core/theme/app_colors.h"

#include <QColor>
#include <QString>
#include <array>

// The hues that content carries, the same in both themes unless a pair says otherwise: records'
// avatars and icons (their defaults when the service sends none), the help guides' steps and
// videos, the receipt templates' icons, the onboarding pages, the painted donut's slices and the
// toasts. The brand's own hues are in app_colors.h.
namespace AppColors {
inline constexpr QRgb teal = 0xFF0D9488;
inline constexpr QRgb tealBright = 0xFF14B8A6;
inline constexpr QRgb amber = 0xFFF59E0B;
inline constexpr QRgb amberLight = 0xFFFBBF24;
inline constexpr QRgb emerald = 0xFF10B981;
inline constexpr QRgb slate = 0xFF64748B;
inline constexpr QRgb blue = 0xFF3B82F6;
inline constexpr QRgb sky = 0xFF60A5FA;
inline constexpr QRgb red = 0xFFEF4444;
inline constexpr QRgb orange = 0xFFF97316;
inline constexpr QRgb lightViolet = 0xFFA78BFA;

// A colour as the service writes it: "#RRGGBB", upper case, without its alpha.
QString hexName(QRgb colour);

// The donut chart's slices in order, on the light and on the dark theme.
inline constexpr std::array<QRgb, 5> donutSlicesLight = {brandIndigo, teal, violet, amber, pink};
inline constexpr std::array<QRgb, 5> donutSlicesDark = {lightIndigo, sky, successOnDark, amberLight,
                                                        lightViolet};

// The avatars of customers' cards, one picked by the customer's id.
inline constexpr std::array<QRgb, 8> customerAvatars = {brandIndigo, violet,  pink, red,
                                                        amber,       emerald, blue, tealBright};

// An onboarding page's colours: its accent, the circle behind its icon and its background on the
// light theme, its accent and circle on the dark one (whose background is black).
struct OnboardingPageColours
{
    QRgb lightAccent;
    QRgb lightOuterCircle;
    QRgb lightBackground;
    QRgb darkAccent;
    QRgb darkOuterCircle;

    bool operator==(const OnboardingPageColours &) const = default;
};
inline constexpr std::array<OnboardingPageColours, 3> onboardingPages = {{
    {deepIndigo, 0x184F46E5, 0xFFCDD9FF, lightIndigo, 0x33818CF8},
    {0xFF7C3AED, 0x187C3AED, 0xFFD5CEFF, lightViolet, 0x33A78BFA},
    {emerald, 0x1810B981, 0xFFCCFFE7, 0xFF34D399, 0x3334D399},
}};

// A toast's accent and its deeper shade, by its kind.
struct ToastColours
{
    QRgb accent;
    QRgb deep;
};
inline constexpr ToastColours successToast = {0xFF4CAF50, 0xFF047857};
inline constexpr ToastColours errorToast = {0xFFF44336, 0xFFB91C1C};
inline constexpr ToastColours warningToast = {0xFFFF9800, 0xFFB45309};
inline constexpr ToastColours infoToast = {brandIndigo, deepIndigo};
} // namespace AppColors
