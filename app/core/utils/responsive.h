#pragma once

// The window's size class, by its logical width.
enum class AppScreenSize { compact, medium, expanded };

// Layout rules that follow the window's logical size (device-independent pixels). QML reaches
// them through the `Responsive` singleton (ResponsiveQml).
namespace Responsive {
// compact below 600, medium from 600, expanded from 1024.
AppScreenSize sizeOf(double width);
bool isWide(double width); // not compact
bool isExpanded(double width);
bool isCompactScreen(double width);
// Factor for spacing and type: expanded 1.0, medium 1.05, compact width / 360 within 0.9 ... 1.15.
double scale(double width);
// Wider than high; a square window is portrait.
bool isLandscape(double width, double height);

// The value given for the window's size class.
template <typename T>
T responsiveValue(double width, const T &compact, const T &expanded, const T &medium)
{
    switch (sizeOf(width)) {
    case AppScreenSize::compact:
        return compact;
    case AppScreenSize::medium:
        return medium;
    case AppScreenSize::expanded:
        break;
    }
    return expanded;
}

// The sale screen: a cart panel beside the catalogue when the window is expanded, or landscape
// and at least 600 wide.
bool usePosSidePanel(double width, double height);
// The tighter landscape chrome of the sale screen: landscape and not expanded.
bool usePosLandscapeChrome(double width, double height);
// The cart panel's width: 0.34 x width within 260 ... 340 with landscape chrome, otherwise
// 0.30 x width within 380 ... 460.
double posSidePanelWidth(double width, double height);
// Text scale of the sale screen: compact 1.0, medium 1.06, expanded 1.12.
double posTextScale(double width);
// Text scale of the checkout: compact 1.0, medium 1.08, expanded 1.15.
double posCheckoutTextScale(double width);
// The text scale for a part of the sale screen that uses `factor` in place of posTextScale:
// systemTextScale / posTextScale(width) x factor.
double textScaleReplacingPosTextScale(double width, double factor, double systemTextScale = 1.0);
} // namespace Responsive
