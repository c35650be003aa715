#pragma once

#include "core/session/models/shop_context_model.h"
#include "core/session/user.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// The JSON form of the signed-in user, in sign-in answers and in the stored session record.
namespace UserModel {

// Reads a user object of the service. An active shop context with a shop id sets the role and
// the shop; otherwise a super admin is a shop admin without a shop; otherwise the role comes from
// roleOverride (or "role") and the shop from "shopId"/"shopName".
User fromBackendUser(const QJsonObject &json,
                     const std::optional<ShopContextModel> &shopContext = {},
                     const std::optional<QString> &roleOverride = {});
// Reads the user of the stored session record. As fromBackendUser without inputs, except that
// a super admin keeps the shop stored with it: the shop the user chose to work in.
User fromStoredUser(const QJsonObject &json);
// "id", "name", "email", "phone", "role" (API name), "isSuperAdmin", then "shopId" and
// "shopName" when present.
QJsonObject toJson(const User &user);

} // namespace UserModel
