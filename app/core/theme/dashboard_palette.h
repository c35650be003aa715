#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The colours that carry meaning on the home tab's cards and the products' analytics, each with a
// light and a dark value: "indigo", "deepIndigo", "teal", "violet", "rose", "amber", "amberDeep",
// "amberSoft", "green", "cyan". QML: `DashboardPalette.color("teal", Theme.isDark)`.
class DashboardPalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The role's colour in the light or dark theme; an unknown role gives the indigo.
    Q_INVOKABLE static QColor color(const QString &role, bool dark);
};
