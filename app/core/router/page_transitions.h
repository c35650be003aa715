#pragma once

#include <QString>

// How a page enters. The page underneath does not move; popping plays the entrance backwards
// over the same duration.
struct PageTransition
{
    enum class Kind {
        none,           // shown at once
        fade,           // fades in, ease-out
        fadeSlideUp,    // rises from 6 % of its height below while fading in
        slideFromRight, // slides in from one page width to the right while fading in
        slideFromLeft   // slides in from one page width to the left while fading in
    };

    Kind kind = Kind::none;
    int durationMs = 0;

    static PageTransition slideFromRight(int durationMs = 350)
    {
        return {Kind::slideFromRight, durationMs};
    }
    static PageTransition slideFromLeft() { return {Kind::slideFromLeft, 350}; }
    static PageTransition fadeSlideUp() { return {Kind::fadeSlideUp, 350}; }
    static PageTransition fade(int durationMs) { return {Kind::fade, durationMs}; }
    static PageTransition none() { return {Kind::none, 0}; }

    // "none", "fade", "fadeSlideUp", "slideFromRight", "slideFromLeft": what RouterView reads.
    QString kindName() const;

    bool operator==(const PageTransition &) const = default;
};
