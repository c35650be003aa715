/*
 * Converts the session record between its three forms: JSON for the settings store, the record
 * itself, and the UserSession the rest of the app uses. The lock state belongs to the record
 * alone, so callers pass it in when building one and decide the PIN demand when turning it back
 * into a session.
 */
#include "core/storage/stored_session_model.h"

#include "core/session/models/accessible_shop_model.h"
#include "core/session/models/user_model.h"
#include "core/utils/json_reader.h"

StoredSessionModel StoredSessionModel::fromJson(const QJsonObject &json)
{
    // The flags compare against exact JSON booleans, so a damaged record falls to the default: a
    // missing "pinRequired" is not false and reads as true, while "hasAppPin" given as the text
    // "true" reads as false.
    return StoredSessionModel{
        .accessToken = Json::text(json.value(u"accessToken")),
        .refreshToken = Json::text(json.value(u"refreshToken")),
        .user = UserModel::fromStoredUser(Json::object(json.value(u"user"))),
        .hasAppPin = json.value(u"hasAppPin") == QJsonValue(true),
        .pinRequired = json.value(u"pinRequired") != QJsonValue(false),
        .isSessionLocked = json.value(u"isSessionLocked") == QJsonValue(true),
        .shops = AccessibleShopModel::listFromJson(json.value(u"shops")),
    };
}

QJsonObject StoredSessionModel::toJson() const
{
    return QJsonObject{
        {QStringLiteral("accessToken"), accessToken},
        {QStringLiteral("refreshToken"), refreshToken},
        {QStringLiteral("user"), UserModel::toJson(user)},
        {QStringLiteral("hasAppPin"), hasAppPin},
        {QStringLiteral("pinRequired"), pinRequired},
        {QStringLiteral("isSessionLocked"), isSessionLocked},
        {QStringLiteral("shops"), AccessibleShopModel::listToJson(shops)},
    };
}

StoredSessionModel StoredSessionModel::copyWith(const Changes &changes) const
{
    // Starting from a full copy carries over the user and the shops, which Changes cannot alter.
    // An unset member keeps the old value, but an empty string counts as set: passing "" for
    // accessToken clears that token.
    StoredSessionModel copy = *this;
    copy.accessToken = changes.accessToken.value_or(accessToken);
    copy.refreshToken = changes.refreshToken.value_or(refreshToken);
    copy.hasAppPin = changes.hasAppPin.value_or(hasAppPin);
    copy.pinRequired = changes.pinRequired.value_or(pinRequired);
    copy.isSessionLocked = changes.isSessionLocked.value_or(isSessionLocked);
    return copy;
}

StoredSessionModel StoredSessionModel::fromUserSession(const UserSession &session,
                                                       bool isSessionLocked)
{
    return StoredSessionModel{
        .accessToken = session.accessToken,
        .refreshToken = session.refreshToken,
        .user = session.user,
        .hasAppPin = session.hasAppPin,
        .pinRequired = session.pinRequired,
        .isSessionLocked = isSessionLocked,
        .shops = session.shops,
    };
}

UserSession StoredSessionModel::toUserSession(bool isPinRequired) const
{
    // isPinRequired says whether this session must ask for the PIN now, whereas pinRequired is the
    // stored setting; isSessionLocked is not passed on, so callers must reflect it in the
    // argument.
    return UserSession{
        .accessToken = accessToken,
        .refreshToken = refreshToken,
        .user = user,
        .isPinRequired = isPinRequired,
        .hasAppPin = hasAppPin,
        .pinRequired = pinRequired,
        .shops = shops,
    };
}

bool StoredSessionModel::isLoggedIn() const
{
    // A refresh token alone is enough, so a record whose access token was cleared still counts as
    // signed in.
    return !accessToken.isEmpty() || !refreshToken.isEmpty();
}

std::optional<QString> StoredSessionModel::activeShopId() const
{
    if (user.shopId && !user.shopId->isEmpty())
        return user.shopId;
    return std::nullopt;
}
