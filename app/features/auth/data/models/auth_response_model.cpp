/*
 * Reads a sign-in answer and turns it into the session to store. fromJson takes the tokens first,
 * because the claims inside the access token then fill gaps in the shop and user data. The active
 * shop is settled before the user, who is built from it. A caller checks hasShopAccess and then
 * asks toEntity for the session.
 */
#include "features/auth/data/models/auth_response_model.h"

#include "core/network/jwt_utils.h"
#include "core/session/models/accessible_shop_model.h"
#include "core/session/models/user_model.h"
#include "core/utils/json_reader.h"
#include "features/auth/data/models/pin_status_model.h"

AuthResponseModel AuthResponseModel::fromJson(const QJsonObject &json)
{
    AuthResponseModel model;
    model.accessToken = Json::text(json.value(u"accessToken"));
    model.refreshToken = Json::text(json.value(u"refreshToken"));
    // An absent role claim becomes an empty string, which the code below treats as no role.
    const QString roleClaim =
        JwtUtils::claimFromToken(model.accessToken, QStringLiteral("role")).value_or(QString());
    const auto shopClaim = JwtUtils::claimFromToken(model.accessToken, QStringLiteral("shopId"));
    const QJsonObject user = Json::object(json.value(u"user"));
    model.shops = AccessibleShopModel::listFromJson(json.value(u"shops"));

    const QJsonValue activeShop = json.value(u"activeShop");
    if (activeShop.isObject()) {
        ShopContextModel context = ShopContextModel::fromJson(activeShop.toObject());
        // The role in the answer wins. With an empty role in activeShop and a claim of "X", the
        // context gets "X".
        if (context.role.isEmpty() && !roleClaim.isEmpty())
            context.role = roleClaim;
        model.activeShop = context;
    } else {
        // Without an activeShop object, a shop is picked from the list with the help of the
        // claims; the result may be empty.
        model.activeShop =
            ShopContextModel::firstActiveShop(json.value(u"shops"), shopClaim, roleClaim);
    }

    model.user = UserModel::fromBackendUser(
        user, model.activeShop,
        roleClaim.isEmpty() ? std::nullopt : std::optional<QString>(roleClaim));
    model.isSuperAdmin = user.value(u"isSuperAdmin") == QJsonValue(true);

    // A full status object takes precedence. A lone pinRequired is wrapped as an object with that
    // one member, so the reader supplies the rest: no PIN, 0 failed of 5 attempts. With neither,
    // the status stays unset.
    const QJsonValue pinStatus = json.value(u"pinStatus");
    if (pinStatus.isObject())
        model.pinStatus = PinStatusModel::fromJson(pinStatus);
    else if (json.contains(u"pinRequired"))
        model.pinStatus = PinStatusModel::fromJson(
            QJsonObject{{QStringLiteral("pinRequired"), json.value(u"pinRequired")}});
    return model;
}

bool AuthResponseModel::hasShopAccess() const
{
    return isSuperAdmin || (activeShop && !activeShop->shopId.isEmpty());
}

UserSession AuthResponseModel::toEntity(bool hasAppPin) const
{
    QList<AccessibleShop> sessionShops = shops;
    // A session should list its active shop. If the answer has no list, the active shop becomes
    // its single entry and is entered as ACTIVE.
    if (sessionShops.isEmpty() && activeShop && !activeShop->shopId.isEmpty())
        sessionShops.append(AccessibleShop{.id = activeShop->shopId,
                                           .name = activeShop->shopName,
                                           .status = QStringLiteral("ACTIVE")});
    // An unset status falls back to the default of PinStatus, and the one value fills both
    // requirement fields of the session.
    const bool pinRequired = pinStatus.value_or(PinStatus{}).pinRequired;
    return UserSession{
        .accessToken = accessToken,
        .refreshToken = refreshToken,
        .user = user,
        .isPinRequired = pinRequired,
        .hasAppPin = hasAppPin,
        .pinRequired = pinRequired,
        .shops = sessionShops,
    };
}
