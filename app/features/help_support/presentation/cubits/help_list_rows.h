#pragma once

#include "features/help_support/domain/entities/faq_item.h"
#include "features/help_support/domain/entities/user_guide.h"
#include "features/help_support/domain/entities/video_tutorial.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

// The rows of the help pages' lists, as their delegates read them by role.

// {id, questionKey, answerKey, position (from 1), expanded, last}.
struct FaqRow
{
    FaqItem item;
    int position = 0;
    bool expanded = false;
    bool last = false;

    QString key() const { return item.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const FaqRow &) const = default;
};

// {id, titleKey, readMinutes, stepCount, icon, accentColor, expanded,
// steps: [{number, textKey, icon, color, last}]}.
struct GuideRow
{
    UserGuide guide;
    bool expanded = false;

    QString key() const { return guide.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const GuideRow &) const = default;
};

// A category filter chip, keyed by its value. Roles, as a filter chip row reads them: value
// (the category's name, "" for all), key (of its text) and name (the value, "all" for all).
struct CategoryChipRow
{
    QString value;
    QString labelKey;

    QString key() const { return value; }
    static QList<QByteArray> roleNames() { return {"value", "key", "name"}; }
    QVariant roleValue(int role) const
    {
        if (role == 0)
            return value;
        if (role == 1)
            return labelKey;
        return value.isEmpty() ? QStringLiteral("all") : value;
    }
    bool operator==(const CategoryChipRow &) const = default;
};

// {id, titleKey, descriptionKey, categoryKey, duration, viewCount, videoUrl, accentColor,
// isFeatured}.
struct TutorialRow
{
    VideoTutorial tutorial;

    QString key() const { return tutorial.id; }
    static QList<QByteArray> roleNames();
    QVariant roleValue(int role) const;
    bool operator==(const TutorialRow &) const = default;
};
