#pragma once

#include "features/pos/presentation/cubits/pos_layout_mode.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The sale screen's rules for views: formats, the layout by window size, the product grid's
// columns and tile shape.
class PosRulesQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PosRules)
    QML_SINGLETON
    // Colours that carry meaning: weighed goods and low stock, out of stock, in stock, removal,
    // the pay buttons, and the five price colours of counted goods.
    Q_PROPERTY(QColor amber READ amber CONSTANT)
    Q_PROPERTY(QColor red READ red CONSTANT)
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor rose READ rose CONSTANT)
    Q_PROPERTY(QColor pay READ pay CONSTANT)
    Q_PROPERTY(QList<QColor> prices READ prices CONSTANT)

public:
    explicit PosRulesQml(QObject *parent = nullptr);

    // The sale screen's accent: indigo, lighter in the dark theme.
    Q_INVOKABLE QColor accent(bool dark) const;
    QColor amber() const;
    QColor red() const;
    QColor green() const;
    QColor rose() const;
    QColor pay() const;
    QList<QColor> prices() const;

    Q_INVOKABLE QString currency(double amount, bool withDecimals = false) const;
    Q_INVOKABLE QString quantity(double quantity) const;
    // "wide", "landscape" or "compact".
    Q_INVOKABLE QString layoutFor(double windowWidth, double windowHeight) const;
    Q_INVOKABLE bool landscapeChrome(double windowWidth, double windowHeight) const;
    Q_INVOKABLE double sidePanelWidth(double windowWidth, double windowHeight) const;
    // Columns of the product grid `gridWidth` wide.
    Q_INVOKABLE int gridColumns(double windowWidth, double windowHeight, double gridWidth,
                                PosLayoutModes::Value mode, bool panelShown) const;
    // A tile's width divided by its height.
    Q_INVOKABLE double tileAspect(double windowWidth, double windowHeight,
                                  PosLayoutModes::Value mode) const;
    // Enter on a focused button presses it, as Space does: clicks the item when it is a button.
    // False when it is not one, so the key goes on.
    Q_INVOKABLE bool pressButton(QQuickItem *item) const;
};
