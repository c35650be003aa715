#pragma once

#include "core/theme/content_colours.h"
#include "features/pos/domain/entities/sale_bounds.h"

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

// A due or an advance as the sale keeps it: a figure beyond what a sale holds (±1e308, 2e12,
// NaN) is unreadable and reads as none, so the picker shows no balance for the customer and the
// sale, which sends the service only the customer's id, can still be made and stored.
inline double posCustomerBalance(double amount)
{
    return SaleBounds::signedAmount.holds(amount) ? amount : 0;
}
