#include "core/theme/app_color_scheme.h"

#include <algorithm>
#include <cmath>

namespace {
QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

int lerpChannel(int from, int to, double t)
{
    return static_cast<int>(std::lround(from + (to - from) * t));
}
} // namespace

const AppColorScheme &AppColorScheme::light()
{
    static const AppColorScheme palette{
        .background = argb(0xFFF8FAFC),
        .surface = argb(0xFFFFFFFF),
        .surfaceMuted = argb(0xFFF1F5F9),
        .card = argb(0xFFFFFFFF),
        .textPrimary = argb(0xFF0F172A),
        .textSecondary = argb(0xFF475569),
        .textTertiary = argb(0xFF94A3B8),
        .border = argb(0xFFE2E8F0),
        .borderSubtle = argb(0xFFF1F5F9),
        .divider = argb(0xFFE2E8F0),
        .primarySoft = argb(0xFFEEF2FF),
        .violetSoft = argb(0xFFF5F3FF),
        .purpleSoft = argb(0xFFF3E8FF),
        .successSoft = argb(0xFFDCFCE7),
        .shadowLight = argb(0x0A000000),
        .shadow = argb(0x12000000),
        .shadowStrong = argb(0x33000000),
        .error = argb(0xFFF43F5E),
    };
    return palette;
}

const AppColorScheme &AppColorScheme::dark()
{
    // Borders and dividers are white at low opacity, so they work on every dark surface.
    static const AppColorScheme palette{
        .background = argb(0xFF09090B),
        .surface = argb(0xFF0F0F11),
        .surfaceMuted = argb(0xFF141416),
        .card = argb(0xFF18181C),
        .textPrimary = argb(0xFFF8FAFC),
        .textSecondary = argb(0xFFCBD5E1),
        .textTertiary = argb(0xFF64748B),
        .border = argb(0x14FFFFFF),
        .borderSubtle = argb(0x0EFFFFFF),
        .divider = argb(0x10FFFFFF),
        .primarySoft = argb(0xFF312E81),
        .violetSoft = argb(0xFF1E1B4B),
        .purpleSoft = argb(0xFF4C1D95),
        .successSoft = argb(0xFF14532D),
        .shadowLight = argb(0x00000000),
        .shadow = argb(0x4D000000),
        .shadowStrong = argb(0x99000000),
        .error = argb(0xFFFB7185),
    };
    return palette;
}

QColor lerpColor(const QColor &from, const QColor &to, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor(lerpChannel(from.red(), to.red(), t), lerpChannel(from.green(), to.green(), t),
                  lerpChannel(from.blue(), to.blue(), t), lerpChannel(from.alpha(), to.alpha(), t));
}

AppColorScheme AppColorScheme::lerp(const AppColorScheme &other, double t) const
{
    return {
        .background = lerpColor(background, other.background, t),
        .surface = lerpColor(surface, other.surface, t),
        .surfaceMuted = lerpColor(surfaceMuted, other.surfaceMuted, t),
        .card = lerpColor(card, other.card, t),
        .textPrimary = lerpColor(textPrimary, other.textPrimary, t),
        .textSecondary = lerpColor(textSecondary, other.textSecondary, t),
        .textTertiary = lerpColor(textTertiary, other.textTertiary, t),
        .border = lerpColor(border, other.border, t),
        .borderSubtle = lerpColor(borderSubtle, other.borderSubtle, t),
        .divider = lerpColor(divider, other.divider, t),
        .primarySoft = lerpColor(primarySoft, other.primarySoft, t),
        .violetSoft = lerpColor(violetSoft, other.violetSoft, t),
        .purpleSoft = lerpColor(purpleSoft, other.purpleSoft, t),
        .successSoft = lerpColor(successSoft, other.successSoft, t),
        .shadowLight = lerpColor(shadowLight, other.shadowLight, t),
        .shadow = lerpColor(shadow, other.shadow, t),
        .shadowStrong = lerpColor(shadowStrong, other.shadowStrong, t),
        .error = lerpColor(error, other.error, t),
    };
}
