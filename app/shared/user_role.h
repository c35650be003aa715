#pragma once

#include <QString>

// What a signed-in user may do. The order is fixed.
enum class UserRole { shopAdmin, shopManager, seller, deliveryBoy, customer };

namespace UserRoles {
// The role for a name the service or the stored session uses, in any letter case and not
// trimmed: "SHOP_ADMIN", "ShopAdmin", "admin", ... Unknown and empty names give seller.
UserRole fromApi(const QString &name);
// The name written to the stored session ("SHOP_ADMIN"); fromApi reads it back.
QString apiName(UserRole role);
} // namespace UserRoles
