#include "features/pos/presentation/screen/pos_rules_qml.h"

#include "core/utils/pos_format_utils.h"
#include "features/pos/presentation/screen/pos_sale_rules.h"

#include <QQuickItem>

PosRulesQml::PosRulesQml(QObject *parent)
    : QObject(parent)
{
}

QColor PosRulesQml::accent(bool dark) const
{
    return dark ? QColor(0x81, 0x8C, 0xF8) : QColor(0x63, 0x66, 0xF1);
}

QList<QColor> PosRulesQml::prices() const
{
    return {QColor(0x60, 0xA5, 0xFA), QColor(0x81, 0x8C, 0xF8), QColor(0xA7, 0x8B, 0xFA),
            QColor(0xEC, 0x48, 0x99), QColor(0x4A, 0xDE, 0x80)};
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
    if (!item || !item->inherits("QQuickAbstractButton") || !item->isEnabled())
        return false;
    // As a press and release of Space: a checkable button toggles, then it reports the click.
    if (item->property("checkable").toBool())
        QMetaObject::invokeMethod(item, "toggle");
    return QMetaObject::invokeMethod(item, "clicked");
}
