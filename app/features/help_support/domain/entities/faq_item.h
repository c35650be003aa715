#pragma once

#include <QString>

// One frequently asked question with its English texts; the screens show the texts of the keys
// built from `id` instead.
struct FaqItem
{
    QString id;
    QString question;
    QString answer;

    bool operator==(const FaqItem &) const = default;
};
