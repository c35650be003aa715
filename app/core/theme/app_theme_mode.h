#pragma once

#include <QString>

// The user's choice of theme: follow the system, always light, always dark.
enum class AppThemeMode { system, light, dark };

// "light" and "dark" as named; every other text (absent, "Dark", "auto") is system.
AppThemeMode themeModeFromStored(const QString &text);
// "system", "light" or "dark": the stored text of a mode.
QString themeModeName(AppThemeMode mode);
// Whether the dark theme is in force: dark as chosen, or the platform's preference for system.
bool isDarkThemeFor(AppThemeMode mode, bool platformPrefersDark);
