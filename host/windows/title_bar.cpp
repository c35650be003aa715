/*
 * Reads the user's app theme from the registry and passes the resulting choice to the desktop
 * window manager. A separate check picks out the native message that calls for applying it again.
 */
#include "windows/title_bar.h"

#include "title_bar_theme.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <dwmapi.h>

namespace title_bar_detail {
// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers do not name it.
constexpr DWORD useImmersiveDarkModeAttribute = 20;

std::optional<std::uint32_t> readAppsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    // RRF_RT_REG_DWORD makes a value of another type fail the call, so it counts as absent.
    const LSTATUS status = RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}
} // namespace title_bar_detail

void ApplyTitleBarTheme(void *window)
{
    const std::optional<bool> dark =
        DecideTitleBarDarkMode(title_bar_detail::readAppsUseLightTheme());
    if (!window || !dark)
        return;
    // The attribute takes a four-byte BOOL, so the address of a bool would not do.
    const BOOL useDarkMode = *dark ? TRUE : FALSE;
    DwmSetWindowAttribute(static_cast<HWND>(window),
                          title_bar_detail::useImmersiveDarkModeAttribute, &useDarkMode,
                          sizeof(useDarkMode));
}

void *TitleBarThemeChangeTarget(const void *message)
{
    const auto *msg = static_cast<const MSG *>(message);
    if (!msg || msg->message != WM_DWMCOLORIZATIONCOLORCHANGED)
        return nullptr;
    return msg->hwnd;
}
