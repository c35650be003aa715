/*
 * Forwards each QML call to the function of the same name in the Responsive namespace. The object
 * keeps no state, so an answer depends only on the arguments. Thresholds and factors belong in the
 * namespace, where a change reaches these methods without edits here.
 */
#include "core/utils/responsive_qml.h"

#include "core/utils/responsive.h"

ResponsiveQml::ResponsiveQml(QObject *parent)
    : QObject(parent)
{
}

bool ResponsiveQml::isWide(double width) const
{
    // The namespace must be written out: a bare isWide(width) would find this member first and
    // call itself without end.
    return Responsive::isWide(width);
}

bool ResponsiveQml::isExpanded(double width) const
{
    return Responsive::isExpanded(width);
}

bool ResponsiveQml::isCompactScreen(double width) const
{
    return Responsive::isCompactScreen(width);
}

double ResponsiveQml::scale(double width) const
{
    return Responsive::scale(width);
}

bool ResponsiveQml::isLandscape(double width, double height) const
{
    return Responsive::isLandscape(width, height);
}

QVariant ResponsiveQml::responsiveValue(double width, const QVariant &compact,
                                        const QVariant &expanded, const QVariant &medium) const
{
    // The template is instantiated with QVariant, so a view may pass numbers, strings or other
    // values and gets the chosen one back unconverted. The order stays compact, expanded, medium.
    return Responsive::responsiveValue(width, compact, expanded, medium);
}

bool ResponsiveQml::usePosSidePanel(double width, double height) const
{
    return Responsive::usePosSidePanel(width, height);
}

bool ResponsiveQml::usePosLandscapeChrome(double width, double height) const
{
    return Responsive::usePosLandscapeChrome(width, height);
}

double ResponsiveQml::posSidePanelWidth(double width, double height) const
{
    return Responsive::posSidePanelWidth(width, height);
}

double ResponsiveQml::posTextScale(double width) const
{
    return Responsive::posTextScale(width);
}

double ResponsiveQml::posCheckoutTextScale(double width) const
{
    return Responsive::posCheckoutTextScale(width);
}

double ResponsiveQml::textScaleReplacingPosTextScale(double width, double factor) const
{
    // The system text scale is not passed, so the default of 1.0 applies.
    return Responsive::textScaleReplacingPosTextScale(width, factor);
}
