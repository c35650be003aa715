/*
 * Publishes the layout rules to QML as a singleton that the engine creates itself. It has no
 * properties or signals, so a view gets a fresh answer only by calling again with its current
 * size.
 */
#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The layout rules of Responsive for views: `import app` and call, for example,
// `Responsive.isWide(Window.width)`; a binding re-evaluates when the size it passes changes.
class ResponsiveQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Responsive)
    QML_SINGLETON

public:
    // The default parent makes this a default constructor, which the engine needs to create the
    // singleton.
    explicit ResponsiveQml(QObject *parent = nullptr);

    Q_INVOKABLE bool isWide(double width) const;
    Q_INVOKABLE bool isExpanded(double width) const;
    Q_INVOKABLE bool isCompactScreen(double width) const;
    Q_INVOKABLE double scale(double width) const;
    Q_INVOKABLE bool isLandscape(double width, double height) const;
    // Expanded comes before medium; swapping them in a call still compiles and picks the wrong
    // value.
    Q_INVOKABLE QVariant responsiveValue(double width, const QVariant &compact,
                                         const QVariant &expanded, const QVariant &medium) const;

    Q_INVOKABLE bool usePosSidePanel(double width, double height) const;
    Q_INVOKABLE bool usePosLandscapeChrome(double width, double height) const;
    Q_INVOKABLE double posSidePanelWidth(double width, double height) const;
    Q_INVOKABLE double posTextScale(double width) const;
    Q_INVOKABLE double posCheckoutTextScale(double width) const;
    Q_INVOKABLE double textScaleReplacingPosTextScale(double width, double factor) const;
};
