#pragma once

#include "core/theme/content_colours.h"

#include <QString>
#include <optional>

// A customer as checkout sees it.
struct PosCustomer
{
    QString id;
    QString name;
    std::optional<QString> phone;
    double dueAmount = 0;     // what the customer owes the shop
    double walletBalance = 0; // advance the shop holds for the customer
    quint32 avatarColorValue = AppColors::slate;

    bool operator==(const PosCustomer &) const = default;
};
