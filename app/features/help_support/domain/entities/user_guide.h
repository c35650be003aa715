#pragma once

#include <QHashFunctions>
#include <QList>
#include <QRgb>
#include <QString>

// One numbered step of a user guide; `icon` is a Material icon name.
struct GuideStep
{
    int number = 0;
    QString text;
    QString icon;
    QRgb color = 0;

    bool operator==(const GuideStep &) const = default;
};

// A step-by-step guide. `stepCount` is stored apart from `steps` and shown as given.
struct UserGuide
{
    QString id; // slug such as "first-sale"
    QString title;
    int readMinutes = 0;
    int stepCount = 0;
    QString icon;
    QRgb color = 0; // the guide's accent
    QList<GuideStep> steps;

    bool operator==(const UserGuide &) const = default;
};

size_t qHash(const GuideStep &step, size_t seed = 0) noexcept;
size_t qHash(const UserGuide &guide, size_t seed = 0) noexcept;
