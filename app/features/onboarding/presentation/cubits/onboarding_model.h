#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

// One introduction page: fixed texts, its icon (a Material icon name) and its colours.
struct OnboardingModel
{
    QString title;
    QString description;
    QString icon;
    QColor lightAccent;
    QColor lightOuterCircle;
    QColor lightBackground;
    QColor darkAccent;
    QColor darkOuterCircle;
    QStringList features;

    QColor accentColor(bool dark) const { return dark ? darkAccent : lightAccent; }
    QColor backgroundColor(bool dark) const { return dark ? QColor(Qt::black) : lightBackground; }
    QColor outerCircleColor(bool dark) const { return dark ? darkOuterCircle : lightOuterCircle; }

    // The three pages, in order.
    static const QList<OnboardingModel> &pages();
};
