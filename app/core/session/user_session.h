#pragma once

#include "core/session/accessible_shop.h"
#include "core/session/user.h"

#include <QList>
#include <QString>
#include <optional>

// The signed-in session as the screens and the state holder see it.
struct UserSession
{
    QString accessToken;
    QString refreshToken;
    User user;
    bool isPinRequired = false; // locked now: the app PIN must be entered
    bool hasAppPin = false;     // an app PIN is known to exist for this user
    bool pinRequired = false;   // the user's setting that the app PIN is demanded at launch
    QList<AccessibleShop> shops;

    // The members a copy may change; a member left empty keeps the current value.
    struct Changes
    {
        std::optional<QString> accessToken;
        std::optional<QString> refreshToken;
        std::optional<User> user;
        std::optional<bool> isPinRequired;
        std::optional<bool> hasAppPin;
        std::optional<bool> pinRequired;
        std::optional<QList<AccessibleShop>> shops;
    };
    UserSession copyWith(const Changes &changes) const;

    bool operator==(const UserSession &) const = default;
};
