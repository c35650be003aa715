#pragma once

#include "core/theme/app_color_scheme.h"

#include <QColor>
#include <QString>
#include <QStringView>
#include <optional>

// Everything one theme decides: its palette and the colours the component styles use.
struct AppThemeData
{
    bool isDark = false;
    AppColorScheme colors;
    QColor primary;     // brand indigo (light) or light indigo (dark)
    QColor secondary;   // the other of the two indigos
    QColor error;       // the colour scheme's error colour
    QColor onPrimary;   // text and icons on primary, secondary and error
    QColor navSelected; // the selected entry of a bottom bar

    // Colours interpolated towards `other` at t; isDark is other's from the start.
    AppThemeData lerp(const AppThemeData &other, double t) const;

    bool operator==(const AppThemeData &) const = default;
};

// One text style of the theme: Inter at a pixel size and weight, a line height as a multiple of
// the size, and the palette colour it is drawn in.
struct AppTextStyle
{
    int pixelSize = 14;
    int weight = 400;
    double lineHeight = 1.43;
    QString colorRole; // a field name of AppColorScheme, e.g. "textPrimary"
};

// The light and the dark theme, built from their palettes.
class QuilloAppTheme
{
public:
    static const AppThemeData &lightTheme();
    static const AppThemeData &darkTheme();
    static const AppThemeData &themeFor(bool isDark) { return isDark ? darkTheme() : lightTheme(); }

    // A style by name: "displayLarge" ... "labelSmall"; nothing for an unknown name.
    static std::optional<AppTextStyle> textStyle(QStringView name);

private:
    static AppThemeData buildTheme(bool isDark, const AppColorScheme &palette);
};
