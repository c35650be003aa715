/*
 * Builds the light and the dark theme from their palettes and the brand's indigos, and holds the
 * table of text styles. Each theme is made once by buildTheme and shared by reference, while lerp
 * gives a separate blend of two themes. Text styles are the same in both themes: they name a
 * palette field instead of holding a colour, so the colour follows the palette in use.
 */
#include "core/theme/quillo_app_theme.h"

#include "core/theme/app_colors.h"

#include <QHash>

AppThemeData AppThemeData::lerp(const AppThemeData &other, double t) const
{
    // A bool has no halfway value, so the blend takes the flag of the theme it moves to, even at t
    // = 0.
    return {
        .isDark = other.isDark,
        .colors = colors.lerp(other.colors, t),
        .primary = lerpColor(primary, other.primary, t),
        .secondary = lerpColor(secondary, other.secondary, t),
        .error = lerpColor(error, other.error, t),
        .onPrimary = lerpColor(onPrimary, other.onPrimary, t),
        .navSelected = lerpColor(navSelected, other.navSelected, t),
    };
}

AppThemeData QuilloAppTheme::buildTheme(bool isDark, const AppColorScheme &palette)
{
    const QColor brand = QColor::fromRgba(AppColors::brandIndigo);
    const QColor light = QColor::fromRgba(AppColors::lightIndigo);
    // The palette is copied into the theme. Primary and secondary swap the two indigos between
    // themes, and navSelected is deep indigo in the light theme but equals primary in the dark
    // one.
    return {
        .isDark = isDark,
        .colors = palette,
        .primary = isDark ? light : brand,
        .secondary = isDark ? brand : light,
        .error = palette.error,
        .onPrimary = QColor(Qt::white),
        .navSelected = isDark ? light : QColor::fromRgba(AppColors::deepIndigo),
    };
}

const AppThemeData &QuilloAppTheme::lightTheme()
{
    static const AppThemeData theme = buildTheme(false, AppColorScheme::light());
    return theme;
}

const AppThemeData &QuilloAppTheme::darkTheme()
{
    static const AppThemeData theme = buildTheme(true, AppColorScheme::dark());
    return theme;
}

std::optional<AppTextStyle> QuilloAppTheme::textStyle(QStringView name)
{
    // The lambda runs once, on the first call. Each entry gives pixel size, weight, line height
    // factor and colour role, in the order of AppTextStyle's fields.
    static const QHash<QString, AppTextStyle> styles = [] {
        const QString primary = QStringLiteral("textPrimary");
        const QString secondary = QStringLiteral("textSecondary");
        const QString tertiary = QStringLiteral("textTertiary");
        return QHash<QString, AppTextStyle>{
            {QStringLiteral("displayLarge"), {57, 700, 1.12, primary}},
            {QStringLiteral("displayMedium"), {45, 700, 1.16, primary}},
            {QStringLiteral("displaySmall"), {36, 700, 1.22, primary}},
            {QStringLiteral("headlineLarge"), {32, 700, 1.25, primary}},
            {QStringLiteral("headlineMedium"), {28, 700, 1.29, primary}},
            {QStringLiteral("headlineSmall"), {24, 700, 1.33, primary}},
            {QStringLiteral("titleLarge"), {20, 600, 1.4, primary}},
            {QStringLiteral("titleMedium"), {16, 600, 1.5, primary}},
            {QStringLiteral("titleSmall"), {14, 600, 1.43, primary}},
            {QStringLiteral("bodyLarge"), {16, 400, 1.5, primary}},
            {QStringLiteral("bodyMedium"), {14, 400, 1.43, secondary}},
            {QStringLiteral("bodySmall"), {12, 400, 1.33, tertiary}},
            {QStringLiteral("labelLarge"), {14, 600, 1.43, primary}},
            {QStringLiteral("labelMedium"), {12, 600, 1.33, secondary}},
            {QStringLiteral("labelSmall"), {11, 600, 1.45, tertiary}},
        };
    }();
    // The keys are QString, so the view is turned into one for the lookup; the match is
    // case-sensitive.
    const auto found = styles.constFind(name.toString());
    if (found == styles.constEnd())
        return std::nullopt;
    return *found;
}
