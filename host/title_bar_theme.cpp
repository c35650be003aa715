/*
 * Maps the theme setting to dark, light or no answer.
 */
#include "title_bar_theme.h"

std::optional<bool> DecideTitleBarDarkMode(std::optional<std::uint32_t> appsUseLightTheme)
{
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0;
}
