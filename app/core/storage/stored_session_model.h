#pragma once

#include "core/session/user_session.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The session record as the settings store keeps it (JSON under "auth_session_v1").
struct StoredSessionModel
{
    QString accessToken;
    QString refreshToken;
    User user;
    bool hasAppPin = false;
    bool pinRequired = true;
    bool isSessionLocked = false;
    QList<AccessibleShop> shops;

    // Lenient: a missing or malformed member reads as its default.
    static StoredSessionModel fromJson(const QJsonObject &json);
    // Writes the tokens as they are held; the store blanks them before writing.
    QJsonObject toJson() const;

    struct Changes
    {
        std::optional<QString> accessToken;
        std::optional<QString> refreshToken;
        std::optional<bool> hasAppPin;
        std::optional<bool> pinRequired;
        std::optional<bool> isSessionLocked;
    };
    StoredSessionModel copyWith(const Changes &changes) const;

    static StoredSessionModel fromUserSession(const UserSession &session, bool isSessionLocked);
    UserSession toUserSession(bool isPinRequired) const;

    // Either token is non-empty.
    bool isLoggedIn() const;
    // The user's shop id when non-empty.
    std::optional<QString> activeShopId() const;

    bool operator==(const StoredSessionModel &) const = default;
};
