#pragma once

#include "core/theme/content_colours.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// One introduction page: fixed texts, its icon (a Material icon name) and its colours.
struct OnboardingModel
{
    QString title;
    QString description;
    QString icon;
    AppColors::OnboardingPageColours colours;
    QStringList features;

    QColor accentColor(bool dark) const
    {
        return QColor::fromRgba(dark ? colours.darkAccent : colours.lightAccent);
    }
    QColor backgroundColor(bool dark) const
    {
        return dark ? QColor(Qt::black) : QColor::fromRgba(colours.lightBackground);
    }
    QColor outerCircleColor(bool dark) const
    {
        return QColor::fromRgba(dark ? colours.darkOuterCircle : colours.lightOuterCircle);
    }

    // The three pages, in order.
    static const QList<OnboardingModel> &pages();

    bool operator==(const OnboardingModel &) const = default;
};

// An introduction page as the pager shows it, keyed by its place. Roles: pageTitle,
// pageDescription, pageIcon, pageFeatures, pageNumber ("1 of 3").
struct OnboardingPageRow
{
    int position = 0;
    int count = 0;
    OnboardingModel page;

    static QList<OnboardingPageRow> all();
    QString key() const { return QString::number(position); }
    static QList<QByteArray> roleNames()
    {
        return {"pageTitle", "pageDescription", "pageIcon", "pageFeatures", "pageNumber"};
    }
    QVariant roleValue(int role) const;
    bool operator==(const OnboardingPageRow &) const = default;
};
