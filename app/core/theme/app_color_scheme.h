#pragma once

#include <QColor>

// The 18 named colours every view draws with. There is one palette per theme; views never pick
// between light and dark themselves but read the palette of the theme in force.
struct AppColorScheme
{
    QColor background;    // page background
    QColor surface;       // sheets, dialogs, input fill
    QColor surfaceMuted;  // chips, tracks, placeholders
    QColor card;          // cards
    QColor textPrimary;   // main text and icons
    QColor textSecondary; // secondary text
    QColor textTertiary;  // hints, captions
    QColor border;        // borders and outlines
    QColor borderSubtle;  // faint borders
    QColor divider;       // divider lines
    QColor primarySoft;   // soft indigo tint
    QColor violetSoft;    // soft violet tint
    QColor purpleSoft;    // soft purple tint
    QColor successSoft;   // soft green tint
    QColor shadowLight;   // light shadow
    QColor shadow;        // shadow
    QColor shadowStrong;  // strong shadow, scrim
    QColor error;         // error

    static const AppColorScheme &light();
    static const AppColorScheme &dark();

    // Every colour interpolated channel by channel (alpha included) towards `other` at t (0..1).
    AppColorScheme lerp(const AppColorScheme &other, double t) const;

    bool operator==(const AppColorScheme &) const = default;
};

// One colour interpolated channel by channel, alpha included; t is clamped to 0..1.
QColor lerpColor(const QColor &from, const QColor &to, double t);
