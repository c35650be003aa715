/*
 * Derives layout decisions from window size alone, with no stored state. sizeOf sets the class
 * limits that the other width rules build on, but usePosSidePanel has its own 600 for landscape
 * windows, which a change in sizeOf does not reach.
 */
#include "core/utils/responsive.h"

#include <algorithm>

namespace Responsive {
AppScreenSize sizeOf(double width)
{
    if (width >= 1024)
        return AppScreenSize::expanded;
    if (width >= 600)
        return AppScreenSize::medium;
    return AppScreenSize::compact;
}

bool isWide(double width)
{
    return sizeOf(width) != AppScreenSize::compact;
}

bool isExpanded(double width)
{
    return sizeOf(width) == AppScreenSize::expanded;
}

bool isCompactScreen(double width)
{
    return sizeOf(width) == AppScreenSize::compact;
}

double scale(double width)
{
    // The arguments run compact, expanded, medium. The clamp counts only for compact widths: 320 /
    // 360 is about 0.89 and becomes 0.9.
    return responsiveValue(width, std::clamp(width / 360.0, 0.9, 1.15), 1.0, 1.05);
}

bool isLandscape(double width, double height)
{
    return width > height;
}

bool usePosSidePanel(double width, double height)
{
    return isExpanded(width) || (isLandscape(width, height) && width >= 600);
}

bool usePosLandscapeChrome(double width, double height)
{
    return isLandscape(width, height) && !isExpanded(width);
}

double posSidePanelWidth(double width, double height)
{
    // An 800 x 600 window gets 0.34 x 800 = 272; a 1600 x 900 one is expanded, and its 480 is cut
    // to 460.
    if (usePosLandscapeChrome(width, height))
        return std::clamp(0.34 * width, 260.0, 340.0);
    return std::clamp(0.30 * width, 380.0, 460.0);
}

double posTextScale(double width)
{
    return responsiveValue(width, 1.0, 1.12, 1.06);
}

double posCheckoutTextScale(double width)
{
    return responsiveValue(width, 1.0, 1.15, 1.08);
}

double textScaleReplacingPosTextScale(double width, double factor, double systemTextScale)
{
    // Dividing cancels a posTextScale applied around the part: at width 1280, 1 / 1.12 x 1.15,
    // scaled again by 1.12, comes to 1.15.
    return systemTextScale / posTextScale(width) * factor;
}
} // namespace Responsive
