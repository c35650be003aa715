#pragma once

#include "core/network/page_meta.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

// A supplier of the active shop with its order figures.
struct Supplier
{
    QString id; // empty for a supplier not saved yet
    QString name;
    QString phone;
    std::optional<QString> email;
    std::optional<QString> gstin;
    QString company;
    QString address;
    qint64 totalOrders = 0;
    double totalAmount = 0; // billed, rupees
    qint64 pendingOrders = 0;
    qint64 deliveredOrders = 0;
    std::optional<QString> lastOrderDate; // as the service sent it
    std::optional<QString> memberSince;   // as the service sent it
    std::optional<QString> notes;
    std::optional<QString> state; // the state's id as decimal text
    std::optional<QString> city;  // the city's id as decimal text
    std::optional<QString> pincode;

    // One or two upper-case letters of the name: the first two of a one-word name, the first of
    // each of the first two words; "?" for a blank name.
    QString initials() const;

    bool operator==(const Supplier &) const = default;
};

// One page of the supplier list.
using PaginatedSuppliers = Paginated<Supplier>;

Q_DECLARE_METATYPE(Supplier)
