#pragma once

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
