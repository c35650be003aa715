#pragma once

#include "core/session/models/shop_context_model.h"
#include "core/session/user_session.h"
#include "features/auth/domain/entities/pin_status.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The sign-in answer of password sign-in, registration and one-time-code sign-in.
struct AuthResponseModel
{
    QString accessToken;
    QString refreshToken;
    User user;
    std::optional<ShopContextModel> activeShop;
    QList<AccessibleShop> shops;
    bool isSuperAdmin = false;
    std::optional<PinStatus> pinStatus;

    // Reads the data object; the access token's "role" and "shopId" claims fill in what the
    // answer leaves open.
    static AuthResponseModel fromJson(const QJsonObject &json);

    // A super admin, or an active shop with a shop id.
    bool hasShopAccess() const;
    // The session to store; hasAppPin tells whether this machine holds a PIN copy for the user.
    UserSession toEntity(bool hasAppPin) const;
};
