/*
 * Builds changed copies of a user or a session and leaves the originals as they are. A session
 * replaces its user whole, so change single user fields with User::copyWith first.
 */
#include "core/session/user_session.h"

User User::copyWith(const Changes &changes) const
{
    User copy = *this;
    if (changes.name)
        copy.name = *changes.name;
    // The outer optional says whether to change, the inner one what to.
    if (changes.shopId)
        copy.shopId = *changes.shopId;
    if (changes.shopName)
        copy.shopName = *changes.shopName;
    return copy;
}

UserSession UserSession::copyWith(const Changes &changes) const
{
    return UserSession{
        .accessToken = changes.accessToken.value_or(accessToken),
        .refreshToken = changes.refreshToken.value_or(refreshToken),
        .user = changes.user.value_or(user),
        .isPinRequired = changes.isPinRequired.value_or(isPinRequired),
        .hasAppPin = changes.hasAppPin.value_or(hasAppPin),
        .pinRequired = changes.pinRequired.value_or(pinRequired),
        .shops = changes.shops.value_or(shops),
    };
}
