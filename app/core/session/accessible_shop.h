#pragma once

#include <QString>

// A shop that the signed-in user may work in.
struct AccessibleShop
{
    QString id;
    QString name;
    QString status; // for example "ACTIVE"

    bool operator==(const AccessibleShop &) const = default;
};
