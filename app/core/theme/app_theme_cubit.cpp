/*
 * Reads the stored mode in the constructor and sends each later change through setTheme, which
 * starts the write and then emits without waiting for it.
 */
#include "core/theme/app_theme_cubit.h"

#include "core/storage/shared_pref.h"
#include "platform/async/detach.h"

AppThemeCubit::AppThemeCubit(QObject *parent)
    : Cubit(AppThemeMode::system, parent)
{
    loadTheme();
}

QString AppThemeCubit::storageKey()
{
    return QStringLiteral("app_theme_mode");
}

void AppThemeCubit::loadTheme()
{
    emitState(themeModeFromStored(SharedPref::getString(storageKey(), QStringLiteral("system"))));
}

void AppThemeCubit::setTheme(AppThemeMode mode)
{
    detach(SharedPref::setString(storageKey(), themeModeName(mode)));
    emitState(mode);
}

void AppThemeCubit::toggleTheme()
{
    // From system the result is dark even where the platform already prefers dark.
    setTheme(state() == AppThemeMode::dark ? AppThemeMode::light : AppThemeMode::dark);
}

void AppThemeCubit::setThemeMode(const QString &modeName)
{
    setTheme(themeModeFromStored(modeName));
}
