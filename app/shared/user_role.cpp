/*
 * Translates between role names and UserRole: several spellings are accepted on the way in, one is
 * written on the way out, and each written spelling is among those that fromApi accepts.
 */
#include "shared/user_role.h"

namespace UserRoles {
UserRole fromApi(const QString &name)
{
    // Only letter case is evened out, so "ShopAdmin" becomes "SHOPADMIN" and needs its own entry
    // beside "SHOP_ADMIN".
    const QString upper = name.toUpper();
    if (upper == u"SHOP_ADMIN" || upper == u"SHOPADMIN" || upper == u"ADMIN")
        return UserRole::shopAdmin;
    if (upper == u"SHOP_MANAGER" || upper == u"SHOPMANAGER")
        return UserRole::shopManager;
    if (upper == u"SELLER" || upper == u"STAFF")
        return UserRole::seller;
    if (upper == u"DELIVERY_BOY" || upper == u"DELIVERYBOY" || upper == u"DELIVERY")
        return UserRole::deliveryBoy;
    if (upper == u"CUSTOMER")
        return UserRole::customer;
    return UserRole::seller;
}

QString apiName(UserRole role)
{
    switch (role) {
    case UserRole::shopAdmin:
        return QStringLiteral("SHOP_ADMIN");
    case UserRole::shopManager:
        return QStringLiteral("SHOP_MANAGER");
    case UserRole::seller:
        return QStringLiteral("SELLER");
    case UserRole::deliveryBoy:
        return QStringLiteral("DELIVERY_BOY");
    case UserRole::customer:
        return QStringLiteral("CUSTOMER");
    }
    return QStringLiteral("SELLER");
}
} // namespace UserRoles
