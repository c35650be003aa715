#pragma once

// Follows the user's light or dark app mode for the title bar of a native window (an HWND,
// passed as void * so that callers need no Windows headers).
// Reads "AppsUseLightTheme" and sets the window's dark-mode attribute to match; when the setting
// cannot be read the title bar is left as it is.
void ApplyTitleBarTheme(void *window);

// The window that a native message (a MSG) asks to re-apply its title-bar theme, or null when
// the message is not WM_DWMCOLORIZATIONCOLORCHANGED.
void *TitleBarThemeChangeTarget(const void *message);
