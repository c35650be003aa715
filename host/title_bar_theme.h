#pragma once

#include <cstdint>
#include <optional>

// Whether the title bar should be dark, given the user's "AppsUseLightTheme" setting: 0 asks for a
// dark title bar, any other value for a light one, and no value leaves it as the system draws it.
std::optional<bool> DecideTitleBarDarkMode(std::optional<std::uint32_t> appsUseLightTheme);
