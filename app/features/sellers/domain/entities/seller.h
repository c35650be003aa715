#pragma once

#include <QList>
#include <QString>
#include <optional>

// A staff account of a shop: a person the owner lets sign in to sell there.
struct Seller
{
    QString id; // empty when the answer carries none
    QString firstName;
    QString lastName;
    QString phone;
    QString email;
    std::optional<QString> shopId;
    std::optional<QString> shopName;
    bool isActive = true;
    std::optional<QString> avatarUrl;

    // First and last name joined by a blank, trimmed.
    QString fullName() const;
    // The full name's initials (personInitials); "?" without a name.
    QString initials() const;

    bool operator==(const Seller &) const = default;
};

// One page of a shop's sellers.
struct PaginatedSellers
{
    QList<Seller> sellers;
    bool hasMore = false;
    std::optional<QString> nextCursor; // the next page number; none on the last page
    int total = 0;

    bool operator==(const PaginatedSellers &) const = default;
};
