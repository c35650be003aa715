/*
 * Gives QML the theme in force and fades its colours when the theme changes. The mode comes from
 * the cubit, or is system without one, and is combined with the platform's preference in
 * applyTheme. That sets the target, and the animation then blends from the colours on show to it,
 * with a signal at each step. The remaining methods answer from the font, text style and colour
 * helpers.
 */
#include "core/theme/theme_qml.h"

#include "core/theme/app_colors.h"
#include "core/theme/app_fonts.h"
#include "core/theme/app_theme_cubit.h"
#include "core/theme/platform_appearance.h"
#include "core/utils/reduced_motion.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int themeChangeMs = 200;
}

ThemeQml::ThemeQml(QObject *parent)
    : QObject(parent)
    , m_platformPrefersDark(platformPrefersDark())
{
    // Registers the built-in fonts before this object hands out any font that names them.
    AppFonts::install();
    m_target =
        QuilloAppTheme::themeFor(isDarkThemeFor(AppThemeMode::system, m_platformPrefersDark));
    // All three start equal, so the first theme shows without a fade.
    m_current = m_target;
    m_from = m_target;
    m_change.setDuration(themeChangeMs);
    m_change.setStartValue(0.0);
    m_change.setEndValue(1.0);
    connect(&m_change, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        // Blends from the fixed starting point, not from the last step, so rounding does not add
        // up over the steps.
        m_current = m_from.lerp(m_target, value.toDouble());
        emit colorsChanged();
    });
}

void ThemeQml::setCubit(AppThemeCubit *cubit)
{
    if (m_cubit == cubit)
        return;
    // Without this the former cubit would go on triggering applyTheme.
    disconnect(m_cubitConnection);
    m_cubit = cubit;
    if (cubit)
        m_cubitConnection =
            connect(cubit, &CubitBase::stateChanged, this, [this] { applyTheme(true); });
    emit cubitChanged();
    // Adopting a cubit switches at once; only later changes of its state fade.
    applyTheme(false);
}

QString ThemeQml::mode() const
{
    return themeModeName(m_cubit ? m_cubit->state() : AppThemeMode::system);
}

void ThemeQml::setPlatformPrefersDark(bool prefersDark)
{
    m_platformPrefersDark = prefersDark;
    applyTheme(true);
}

void ThemeQml::applyTheme(bool animated)
{
    // Sent before the early return below, because the mode can change while the theme does not, as
    // from system to dark on a dark platform.
    emit modeChanged();
    const AppThemeMode mode = m_cubit ? m_cubit->state() : AppThemeMode::system;
    const AppThemeData &next =
        QuilloAppTheme::themeFor(isDarkThemeFor(mode, m_platformPrefersDark));
    if (next == m_target)
        return;
    // start() does nothing on a running animation, so a fade in progress must be stopped to begin
    // again from 0.
    m_change.stop();
    // Starting from the colours on show avoids a jump when the theme is switched back in the
    // middle of a fade.
    m_from = m_current;
    m_target = next;
    emit isDarkChanged();
    if (!animated || prefersReducedMotion()) {
        m_current = m_target;
        emit colorsChanged();
        return;
    }
    m_change.start();
}

QFont ThemeQml::font(int pixelSize, int weight, double letterSpacing) const
{
    QFont result = AppFonts::font(pixelSize, weight);
    if (letterSpacing != 0)
        result.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return result;
}

AppTextStyle ThemeQml::styleOrDefault(const QString &style) const
{
    if (auto found = QuilloAppTheme::textStyle(style))
        return *found;
    // Dereferenced without a check, so "bodyMedium" must stay in the style table.
    return *QuilloAppTheme::textStyle(u"bodyMedium");
}

QFont ThemeQml::textFont(const QString &style, int pixelSize, int weight) const
{
    const AppTextStyle found = styleOrDefault(style);
    // A size or weight of 0 or less means the style's own value.
    return AppFonts::font(pixelSize > 0 ? pixelSize : found.pixelSize,
                          weight > 0 ? weight : found.weight);
}

double ThemeQml::textLineHeight(const QString &style, int pixelSize) const
{
    const AppTextStyle found = styleOrDefault(style);
    // Rounded to whole pixels: bodyMedium gives 14 * 1.43 = 20.02, so 20, and at size 18 it gives
    // 25.74, so 26.
    return std::round((pixelSize > 0 ? pixelSize : found.pixelSize) * found.lineHeight);
}

QString ThemeQml::textColorRole(const QString &style) const
{
    return styleOrDefault(style).colorRole;
}

QColor ThemeQml::withAlpha(const QColor &color, double opacity) const
{
    QColor result = color;
    // Opacity scales the alpha the colour already has: 0.5 on a colour of alpha 0.2 gives 0.1, not
    // 0.5.
    result.setAlphaF(std::clamp(color.alphaF() * opacity, 0.0, 1.0));
    return result;
}

QColor ThemeQml::mix(const QColor &from, const QColor &to, double t) const
{
    return lerpColor(from, to, t);
}

QColor ThemeQml::lowerLightness(const QColor &color, double amount) const
{
    return AppColors::withLightnessLowered(color, amount);
}

QColor ThemeQml::brandIndigo() const
{
    return QColor::fromRgba(AppColors::brandIndigo);
}

QColor ThemeQml::lightIndigo() const
{
    return QColor::fromRgba(AppColors::lightIndigo);
}

QColor ThemeQml::deepIndigo() const
{
    return QColor::fromRgba(AppColors::deepIndigo);
}

QColor ThemeQml::success() const
{
    return QColor::fromRgba(AppColors::success);
}

QColor ThemeQml::successOnDark() const
{
    return QColor::fromRgba(AppColors::successOnDark);
}

QColor ThemeQml::alertRose() const
{
    return QColor::fromRgba(AppColors::alertRose);
}

QColor ThemeQml::violet() const
{
    return QColor::fromRgba(AppColors::violet);
}

QColor ThemeQml::videoRed() const
{
    return QColor::fromRgba(AppColors::videoRed);
}

QColor ThemeQml::successStrong() const
{
    return QColor::fromRgba(AppColors::successStrong);
}

QColor ThemeQml::cyan() const
{
    return QColor::fromRgba(AppColors::cyan);
}

QColor ThemeQml::googleBlue() const
{
    return QColor::fromRgba(AppColors::googleBlue);
}

QColor ThemeQml::whatsappGreen() const
{
    return QColor::fromRgba(AppColors::whatsappGreen);
}

QColor ThemeQml::successDeep() const
{
    return QColor::fromRgba(AppColors::successDeep);
}

QColor ThemeQml::dangerDeep() const
{
    return QColor::fromRgba(AppColors::dangerDeep);
}

QColor ThemeQml::successAdaptive() const
{
    return QColor::fromRgba(isDark() ? AppColors::successOnDark : AppColors::success);
}

QColor ThemeQml::skeleton() const
{
    return QColor::fromRgba(isDark() ? AppColors::skeletonDark : AppColors::skeletonLight);
}

QString ThemeQml::fontFamily() const
{
    return AppFonts::family();
}

QString ThemeQml::iconFontFamily() const
{
    return AppFonts::iconFamily();
}

bool ThemeQml::reducedMotion() const
{
    return prefersReducedMotion();
}
