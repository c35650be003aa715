/*
 * Converts a theme mode to and from its stored text and resolves it to light or dark.
 */
#include "core/theme/app_theme_mode.h"

AppThemeMode themeModeFromStored(const QString &text)
{
    if (text == u"light")
        return AppThemeMode::light;
    if (text == u"dark")
        return AppThemeMode::dark;
    return AppThemeMode::system;
}

QString themeModeName(AppThemeMode mode)
{
    switch (mode) {
    case AppThemeMode::light:
        return QStringLiteral("light");
    case AppThemeMode::dark:
        return QStringLiteral("dark");
    case AppThemeMode::system:
        // Leaves for the return below, which also gives a value outside the enum a text.
        break;
    }
    return QStringLiteral("system");
}

bool isDarkThemeFor(AppThemeMode mode, bool platformPrefersDark)
{
    return mode == AppThemeMode::dark || (mode == AppThemeMode::system && platformPrefersDark);
}
