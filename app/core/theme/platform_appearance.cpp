/*
 * Finds the platform's light or dark preference, on Windows from the registry first.
 */
#include "core/theme/platform_appearance.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSettings>

bool platformPrefersDark()
{
#ifdef Q_OS_WIN
    const QSettings personalize(
        QStringLiteral(
            "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    const QVariant appsUseLightTheme = personalize.value(QStringLiteral("AppsUseLightTheme"));
    // Without the registry value the palette check below decides.
    if (appsUseLightTheme.isValid())
        return appsUseLightTheme.toInt() == 0;
#endif
    // Lightness runs from 0 to 255, so 128 is the middle.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}
