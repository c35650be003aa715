/*
 * Holds the colour values of the light and the dark palette and blends one palette into another.
 * light() and dark() each build their palette once, from literals that carry alpha in the top
 * byte, and hand out a reference to it. lerp() passes each pair of fields through lerpColor, which
 * rounds each channel with lerpChannel. A field added to the struct needs an entry in both
 * palettes and in lerp(), at its place in declaration order.
 */
#include "core/theme/app_color_scheme.h"

#include <algorithm>
#include <cmath>

namespace {
QColor argb(QRgb value)
{
    // fromRgba keeps the top byte as alpha, whereas the QColor(QRgb) constructor ignores it.
    // Through that constructor the light shadow 0x0A000000, with alpha 10 of 255, would come out
    // as opaque black.
    return QColor::fromRgba(value);
}

// With t in 0..1 the result lies between the two ends, so channels of 0..255 stay in that range.
// lerpColor clamps t before it calls this.
int lerpChannel(int from, int to, double t)
{
    // Rounds to the nearest integer, halves away from zero: from 248 to 9 at 0.5 is 128.5, which
    // gives 129, where a bare cast would cut it to 128.
    return static_cast<int>(std::lround(from + (to - from) * t));
}
} // namespace

// The palette is built on the first call and lives until the program ends, so callers may keep the
// reference. C++ lets one thread alone initialise the static, even if several call at once.
const AppColorScheme &AppColorScheme::light()
{
    // Designated initialisers must follow the order of the fields in the struct; a field left out
    // still compiles but is a default, invalid QColor. Surface and card are both white here, so
    // their fill alone does not tell them apart, as it does in the dark palette.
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
        .warning = argb(0xFFF59E0B),
        .danger = argb(0xFFEF4444),
        .info = argb(0xFF3B82F6),
        .successContainer = argb(0xFFD1FAE5),
        .onSuccessContainer = argb(0xFF059669),
        .warningContainer = argb(0xFFFEF3C7),
        .onWarningContainer = argb(0xFFB45309),
        .dangerContainer = argb(0xFFFEE2E2),
        .onDangerContainer = argb(0xFFDC2626),
        .infoContainer = argb(0xFFDBEAFE),
        .onInfoContainer = argb(0xFF2563EB),
        .neutralContainer = argb(0xFFF1F5F9),
        .onNeutralContainer = argb(0xFF64748B),
        .seriesTeal = argb(0xFF0D9488),
        .seriesEmerald = argb(0xFF10B981),
        .seriesViolet = argb(0xFF8B5CF6),
        .seriesAmber = argb(0xFFD97706),
        .seriesCyan = argb(0xFF0891B2),
        .heroStart = argb(0xFF6366F1),
        .heroEnd = argb(0xFF818CF8),
        .heroDeep = argb(0xFF4338CA),
        .heroDeepest = argb(0xFF312E81),
        .brandPanelStart = argb(0xFF6366F1),
        .brandPanelEnd = argb(0xFF4F46E5),
        .imagePlaceholder = argb(0xFFF3F4F6),
        .mapBackground = argb(0xFFE8EAEF),
        .scrim = argb(0xFF000000),
        .inverseSurface = argb(0xFF323232),
        .onInverseSurface = argb(0xFFFFFFFF),
    };
    return palette;
}

// Built once, like light(). The greys get lighter from background through surface and surfaceMuted
// to card. The badge containers have alpha 0x33, which is 51 of 255 or 20 percent, so they take on
// the tone of what lies under them, unlike the opaque light ones. shadowLight has alpha 0 and so
// draws nothing.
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
        .warning = argb(0xFFFBBF24),
        .danger = argb(0xFFF87171),
        .info = argb(0xFF60A5FA),
        .successContainer = argb(0x3310B981),
        .onSuccessContainer = argb(0xFF34D399),
        .warningContainer = argb(0x33F59E0B),
        .onWarningContainer = argb(0xFFFBBF24),
        .dangerContainer = argb(0x33EF4444),
        .onDangerContainer = argb(0xFFF87171),
        .infoContainer = argb(0x333B82F6),
        .onInfoContainer = argb(0xFF60A5FA),
        .neutralContainer = argb(0x3394A3B8),
        .onNeutralContainer = argb(0xFF94A3B8),
        .seriesTeal = argb(0xFF2DD4BF),
        .seriesEmerald = argb(0xFF34D399),
        .seriesViolet = argb(0xFFA78BFA),
        .seriesAmber = argb(0xFFFBBF24),
        .seriesCyan = argb(0xFF67E8F9),
        .heroStart = argb(0xFF312E81),
        .heroEnd = argb(0xFF1E1B4B),
        .heroDeep = argb(0xFF1E1B4B),
        .heroDeepest = argb(0xFF0B0A1F),
        .brandPanelStart = argb(0xFF1F2230),
        .brandPanelEnd = argb(0xFF0D0F16),
        .imagePlaceholder = argb(0xFF1E1E1E),
        .mapBackground = argb(0xFF1F2430),
        .scrim = argb(0xFF000000),
        .inverseSurface = argb(0xFFE4E4E7),
        .onInverseSurface = argb(0xFF18181B),
    };
    return palette;
}

// Reads both colours as 8-bit RGB whatever their own model, and returns an RGB colour. Channels
// are not multiplied by alpha first: halfway from the light border 0xFFE2E8F0 to the dark
// 0x14FFFFFF, red goes from 226 to 255 and gives 241, while alpha goes from 255 to 20 and gives
// 138.
QColor lerpColor(const QColor &from, const QColor &to, double t)
{
    // A t outside the range, such as 1.1, could push channels past 0..255, which QColor treats as
    // invalid.
    t = std::clamp(t, 0.0, 1.0);
    return QColor(lerpChannel(from.red(), to.red(), t), lerpChannel(from.green(), to.green(), t),
                  lerpChannel(from.blue(), to.blue(), t), lerpChannel(from.alpha(), to.alpha(), t));
}

// Both palettes stay as they are and the result is a new one. t is passed on unchecked, since
// lerpColor clamps it for each field: 0 gives this palette's colours and 1 gives those of other.
AppColorScheme AppColorScheme::lerp(const AppColorScheme &other, double t) const
{
    // A field missing from this list would be invalid in the blend at any t, 1 included, even with
    // both palettes complete.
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
        .warning = lerpColor(warning, other.warning, t),
        .danger = lerpColor(danger, other.danger, t),
        .info = lerpColor(info, other.info, t),
        .successContainer = lerpColor(successContainer, other.successContainer, t),
        .onSuccessContainer = lerpColor(onSuccessContainer, other.onSuccessContainer, t),
        .warningContainer = lerpColor(warningContainer, other.warningContainer, t),
        .onWarningContainer = lerpColor(onWarningContainer, other.onWarningContainer, t),
        .dangerContainer = lerpColor(dangerContainer, other.dangerContainer, t),
        .onDangerContainer = lerpColor(onDangerContainer, other.onDangerContainer, t),
        .infoContainer = lerpColor(infoContainer, other.infoContainer, t),
        .onInfoContainer = lerpColor(onInfoContainer, other.onInfoContainer, t),
        .neutralContainer = lerpColor(neutralContainer, other.neutralContainer, t),
        .onNeutralContainer = lerpColor(onNeutralContainer, other.onNeutralContainer, t),
        .seriesTeal = lerpColor(seriesTeal, other.seriesTeal, t),
        .seriesEmerald = lerpColor(seriesEmerald, other.seriesEmerald, t),
        .seriesViolet = lerpColor(seriesViolet, other.seriesViolet, t),
        .seriesAmber = lerpColor(seriesAmber, other.seriesAmber, t),
        .seriesCyan = lerpColor(seriesCyan, other.seriesCyan, t),
        .heroStart = lerpColor(heroStart, other.heroStart, t),
        .heroEnd = lerpColor(heroEnd, other.heroEnd, t),
        .heroDeep = lerpColor(heroDeep, other.heroDeep, t),
        .heroDeepest = lerpColor(heroDeepest, other.heroDeepest, t),
        .brandPanelStart = lerpColor(brandPanelStart, other.brandPanelStart, t),
        .brandPanelEnd = lerpColor(brandPanelEnd, other.brandPanelEnd, t),
        .imagePlaceholder = lerpColor(imagePlaceholder, other.imagePlaceholder, t),
        .mapBackground = lerpColor(mapBackground, other.mapBackground, t),
        .scrim = lerpColor(scrim, other.scrim, t),
        .inverseSurface = lerpColor(inverseSurface, other.inverseSurface, t),
        .onInverseSurface = lerpColor(onInverseSurface, other.onInverseSurface, t),
    };
}
