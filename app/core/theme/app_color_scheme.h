#pragma once

#include <QColor>

// The named colours every view draws with. There is one palette per theme; views never pick
// between light and dark themselves but read the palette of the theme in force.
struct AppColorScheme
{
    QColor background;         // page background
    QColor surface;            // sheets, dialogs, input fill
    QColor surfaceMuted;       // chips, tracks, placeholders
    QColor card;               // cards
    QColor textPrimary;        // main text and icons
    QColor textSecondary;      // secondary text
    QColor textTertiary;       // hints, captions
    QColor border;             // borders and outlines
    QColor borderSubtle;       // faint borders
    QColor divider;            // divider lines
    QColor primarySoft;        // soft indigo tint
    QColor violetSoft;         // soft violet tint
    QColor purpleSoft;         // soft purple tint
    QColor successSoft;        // soft green tint
    QColor shadowLight;        // light shadow
    QColor shadow;             // shadow
    QColor shadowStrong;       // strong shadow, scrim
    QColor error;              // error
    QColor warning;            // amber of warnings, pending and low stock
    QColor danger;             // red of failures and out of stock
    QColor info;               // blue of information and states in progress
    QColor successContainer;   // fill of a success badge
    QColor onSuccessContainer; // success text and icons, on a badge or a surface
    QColor warningContainer;   // fill of a warning badge
    QColor onWarningContainer; // warning text and icons, on a badge or a surface
    QColor dangerContainer;    // fill of a danger badge
    QColor onDangerContainer;  // danger text and icons, on a badge or a surface
    QColor infoContainer;      // fill of an information badge
    QColor onInfoContainer;    // information text and icons, on a badge or a surface
    QColor neutralContainer;   // fill of a neutral badge (cancelled, draft)
    QColor onNeutralContainer; // neutral badge text and icons
    QColor seriesTeal;         // chart series and figure accents
    QColor seriesEmerald;
    QColor seriesViolet;
    QColor seriesAmber;
    QColor seriesCyan;
    QColor heroStart; // brand gradient of headers and the splash, top to bottom
    QColor heroEnd;
    QColor heroDeep;
    QColor heroDeepest;
    QColor brandPanelStart; // the sign-in screens' brand panel
    QColor brandPanelEnd;
    QColor imagePlaceholder; // behind a missing or loading picture
    QColor mapBackground;    // behind map tiles
    QColor scrim;            // black for scrims and veils, used at an alpha
    QColor inverseSurface;   // a short note over the page, in the opposite theme
    QColor onInverseSurface; // text on inverseSurface

    static const AppColorScheme &light();
    static const AppColorScheme &dark();

    // Every colour interpolated channel by channel (alpha included) towards `other` at t (0..1).
    AppColorScheme lerp(const AppColorScheme &other, double t) const;

    bool operator==(const AppColorScheme &) const = default;
};

// One colour interpolated channel by channel, alpha included; t is clamped to 0..1.
QColor lerpColor(const QColor &from, const QColor &to, double t);
