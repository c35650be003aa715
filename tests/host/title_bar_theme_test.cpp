/*
 * Pins how the system's light-theme setting decides the title bar: 0 gives dark, the other numbers
 * tried give light, and a missing setting gives no answer at all rather than false.
 */
#include "title_bar_theme.h"

#include <gtest/gtest.h>

TEST(TitleBarTheme, FollowsTheAppsUseLightThemeSetting)
{
    const struct
    {
        const char *name;
        std::optional<std::uint32_t> appsUseLightTheme;
        std::optional<bool> dark;
    } cases[] = {
        {"0 asks for dark", 0u, true},
        {"1 asks for light", 1u, false},
        {"any other value is light", 2u, false},
        {"the largest value is light", 0xFFFFFFFFu, false},
        {"no setting leaves the title bar alone", std::nullopt, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecideTitleBarDarkMode(c.appsUseLightTheme), c.dark) << c.name;
}
