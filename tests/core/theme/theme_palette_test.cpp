/*
 * Pins down the theme's value types without any storage or event loop: blending of two colour
 * schemes, the pairing of the light and dark palettes, the conversion between stored text and
 * mode, and the lookup of text styles. The mode tests cover both steps that lead to a palette,
 * first text to mode and then mode plus platform preference to dark or light.
 */
#include "core/theme/app_colors.h"
#include "core/theme/app_theme_mode.h"
#include "core/theme/quillo_app_theme.h"

#include <gtest/gtest.h>

TEST(AppColorScheme, LerpBlendsEveryChannelIncludingAlpha)
{
    const AppColorScheme &light = AppColorScheme::light();
    const AppColorScheme &dark = AppColorScheme::dark();

    // The ends have to be exact, so that a finished blend equals the target scheme and not merely
    // a close one.
    EXPECT_EQ(light.lerp(dark, 0), light);
    EXPECT_EQ(light.lerp(dark, 1), dark);

    // Halves round up: red is (248 + 9) / 2 = 128.5, which gives 129, and blue is (252 + 11) / 2 =
    // 131.5, which gives 132.
    const AppColorScheme half = light.lerp(dark, 0.5);
    // 0xFFF8FAFC and 0xFF09090B: the channel-wise mean.
    EXPECT_EQ(half.background, QColor(129, 130, 132, 255));
    // The dark border is white at 0x14 alpha: alpha is blended too.
    EXPECT_EQ(half.border, QColor(0xF1, 0xF4, 0xF8, (0xFF + 0x14 + 1) / 2));
    // t outside 0..1 is held at the ends.
    EXPECT_EQ(light.lerp(dark, 1.7), dark);
}

TEST(AppColorScheme, ThemesPairPrimaryAndSecondaryIndigosOppositely)
{
    const AppThemeData &light = QuilloAppTheme::lightTheme();
    const AppThemeData &dark = QuilloAppTheme::darkTheme();
    EXPECT_EQ(light.primary, AppColors::primaryAdaptive(false));
    EXPECT_EQ(dark.primary, AppColors::primaryAdaptive(true));
    EXPECT_EQ(light.primary, dark.secondary);
    EXPECT_EQ(dark.primary, light.secondary);
    EXPECT_EQ(light.navSelected, QColor::fromRgba(AppColors::deepIndigo));
    EXPECT_EQ(dark.navSelected, QColor::fromRgba(AppColors::lightIndigo));
    // Compares addresses, so of() has to return the shared scheme itself and not an equal copy.
    EXPECT_EQ(&AppColors::of(true), &AppColorScheme::dark());
    EXPECT_EQ(&AppColors::of(false), &AppColorScheme::light());
}

TEST(AppColors, LoweringLightnessStaysWithinRangeAndKeepsHueAndAlpha)
{
    const QColor brand = QColor::fromRgba(AppColors::brandIndigo);
    const QColor depth = AppColors::withLightnessLowered(brand, 0.22);
    // The tolerance leaves room for rounding when a colour is converted between RGB and HSL.
    EXPECT_NEAR(depth.lightnessF(), brand.lightnessF() - 0.22, 0.01);
    EXPECT_NEAR(depth.hslHueF(), brand.hslHueF(), 0.01);

    // This grey has a lightness of about 0.04, so taking off 0.5 would go below zero; it stops at
    // black and keeps its alpha of 100.
    const QColor translucent(10, 10, 10, 100);
    const QColor floor = AppColors::withLightnessLowered(translucent, 0.5);
    EXPECT_EQ(floor.lightness(), 0);
    EXPECT_EQ(floor.alpha(), 100);
}

TEST(AppThemeMode, StoredTextsReadAsModesAndUnknownOnesAsSystem)
{
    // Text is neither trimmed nor case-folded before the match, so " dark" and "Dark" both read as
    // system.
    const struct
    {
        const char *stored;
        AppThemeMode mode;
    } cases[] = {
        {"light", AppThemeMode::light},   {"dark", AppThemeMode::dark},
        {"system", AppThemeMode::system}, {"Dark", AppThemeMode::system},
        {"", AppThemeMode::system},       {" dark", AppThemeMode::system},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(themeModeFromStored(QString::fromUtf8(c.stored)), c.mode) << c.stored;
    }
    // Each mode's name has to read back as the same mode, or a stored choice would be lost on the
    // next start.
    for (auto mode : {AppThemeMode::system, AppThemeMode::light, AppThemeMode::dark})
        EXPECT_EQ(themeModeFromStored(themeModeName(mode)), mode);
}

TEST(AppThemeMode, SystemModeFollowsThePlatformAndTheOthersDoNot)
{
    EXPECT_TRUE(isDarkThemeFor(AppThemeMode::system, true));
    EXPECT_FALSE(isDarkThemeFor(AppThemeMode::system, false));
    // The platform flag is set against the mode in these two, so a result that followed the
    // platform would fail.
    EXPECT_TRUE(isDarkThemeFor(AppThemeMode::dark, false));
    EXPECT_FALSE(isDarkThemeFor(AppThemeMode::light, true));
}

TEST(QuilloAppTheme, TextStylesAreFoundByNameOnly)
{
    const auto title = QuilloAppTheme::textStyle(u"titleLarge");
    // Stops here when the style is missing, as the lines below dereference it.
    ASSERT_TRUE(title);
    EXPECT_EQ(title->pixelSize, 20);
    EXPECT_EQ(title->weight, 600);
    EXPECT_FALSE(QuilloAppTheme::textStyle(u"TitleLarge"));
    EXPECT_FALSE(QuilloAppTheme::textStyle(u""));
}
