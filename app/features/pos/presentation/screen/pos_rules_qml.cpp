/*
 * Answers QML's questions about formats, layout and colours by passing them to the shared C++
 * rules and colour tables, turning enums into strings and width and height pairs into sizes. It
 * keeps no state, so views can call it in any order. pressButton is the exception that acts on an
 * item instead of returning a value.
 */
#include "features/pos/presentation/screen/pos_rules_qml.h"

#include "core/theme/app_colors.h"
#include "core/utils/pos_format_utils.h"
#include "features/pos/presentation/screen/pos_sale_rules.h"

#include <QQuickItem>

PosRulesQml::PosRulesQml(QObject *parent)
    : QObject(parent)
{
}

QColor PosRulesQml::accent(bool dark) const
{
    return AppColors::primaryAdaptive(dark);
}

// The dark theme's tones, which read on both themes' tiles.
QColor PosRulesQml::amber() const
{
    return AppColorScheme::dark().warning;
}

QColor PosRulesQml::red() const
{
    return AppColorScheme::dark().danger;
}

QColor PosRulesQml::green() const
{
    return AppColorScheme::dark().onSuccessContainer;
}

QColor PosRulesQml::rose() const
{
    // fromRgba keeps the packed colour's alpha; QColor's plain constructor from a QRgb would
    // ignore it.
    return QColor::fromRgba(AppColors::alertRose);
}

QColor PosRulesQml::pay() const
{
    return QColor::fromRgba(AppColors::successOnDark);
}

QList<QColor> PosRulesQml::prices() const
{
    const AppColorScheme &dark = AppColorScheme::dark();
    return {dark.info, QColor::fromRgba(AppColors::lightIndigo), dark.seriesViolet,
            QColor::fromRgba(AppColors::pink), QColor::fromRgba(AppColors::successOnDark)};
}

QString PosRulesQml::currency(double amount, bool withDecimals) const
{
    return formatPosCurrency(amount, withDecimals);
}

QString PosRulesQml::quantity(double quantity) const
{
    return formatPosLineQuantity(quantity);
}

QString PosRulesQml::layoutFor(double windowWidth, double windowHeight) const
{
    // There is no default, so the compiler can warn when a layout is added to the enum. Compact
    // leaves the switch and shares the final return, which also covers a value without a case.
    switch (posLayoutFor(windowWidth, windowHeight)) {
    case PosScreenLayout::wide:
        return QStringLiteral("wide");
    case PosScreenLayout::landscape:
        return QStringLiteral("landscape");
    case PosScreenLayout::compact:
        break;
    }
    return QStringLiteral("compact");
}

bool PosRulesQml::landscapeChrome(double windowWidth, double windowHeight) const
{
    return posUsesLandscapeChrome(windowWidth, windowHeight);
}

double PosRulesQml::sidePanelWidth(double windowWidth, double windowHeight) const
{
    return posSidePanelWidth(windowWidth, windowHeight);
}

int PosRulesQml::gridColumns(double windowWidth, double windowHeight, double gridWidth,
                             PosLayoutModes::Value mode, bool panelShown) const
{
    return posGridColumns({windowWidth, windowHeight}, gridWidth, mode, panelShown);
}

double PosRulesQml::tileAspect(double windowWidth, double windowHeight,
                               PosLayoutModes::Value mode) const
{
    return posTileAspect({windowWidth, windowHeight}, mode);
}

bool PosRulesQml::pressButton(QQuickItem *item) const
{
    // The class is checked by name, which needs no private Qt Quick header. A null item, a
    // non-button or a disabled button gives false, so the key is not swallowed.
    if (!item || !item->inherits("QQuickAbstractButton") || !item->isEnabled())
        return false;
    // As a press and release of Space: a checkable button toggles, then it reports the click.
    if (item->property("checkable").toBool())
        QMetaObject::invokeMethod(item, "toggle");
    // Comes after the toggle, so a click handler reads the new checked value. The result is false
    // when the item has no such method to call.
    return QMetaObject::invokeMethod(item, "clicked");
}
