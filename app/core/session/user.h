#pragma once

#include "shared/user_role.h"

#include <QString>
#include <optional>

// The signed-in user.
struct User
{
    QString id;
    QString name;
    QString email;
    QString phone;
    UserRole role = UserRole::seller;
    std::optional<QString> shopId;
    std::optional<QString> shopName;
    bool isSuperAdmin = false;

    // The members a copy may change; a member left empty keeps the current value.
    // To remove the shop, pass an empty inner value: `.shopId = std::optional<QString>()`.
    struct Changes
    {
        std::optional<QString> name;
        std::optional<std::optional<QString>> shopId;
        std::optional<std::optional<QString>> shopName;
    };
    User copyWith(const Changes &changes) const;

    bool operator==(const User &) const = default;
};
