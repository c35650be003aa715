/*
 * Turns a JSON user object into a User and back. The role and shop are chosen in a fixed order:
 * shop context first, then super admin, then the object's own fields. Reading a stored record goes
 * through the same function and afterwards puts back the shop that the super admin branch leaves
 * out.
 */
#include "core/session/models/user_model.h"

#include "core/utils/json_reader.h"

namespace UserModel {

namespace {
QString userModelName(const QJsonObject &json)
{
    const QString name = Json::text(json.value(u"name"));
    if (!name.isEmpty())
        return name;
    // With one part missing, trimming removes the joining space: "Asha" and an empty last name
    // give "Asha". With both missing the name is empty.
    const QString first = Json::text(json.value(u"firstName"));
    const QString last = Json::text(json.value(u"lastName"));
    return (first + u' ' + last).trimmed();
}

User userModelBase(const QJsonObject &json)
{
    // Only the JSON value true makes a super admin; the text "true" or the number 1 does not. The
    // role keeps its default until fromBackendUser sets it.
    return User{
        .id = Json::text(json.value(u"id")),
        .name = userModelName(json),
        .email = Json::text(json.value(u"email")),
        .phone = Json::text(json.value(u"phone")),
        .isSuperAdmin = json.value(u"isSuperAdmin") == QJsonValue(true),
    };
}
} // namespace

User fromBackendUser(const QJsonObject &json, const std::optional<ShopContextModel> &shopContext,
                     const std::optional<QString> &roleOverride)
{
    User user = userModelBase(json);
    if (shopContext && !shopContext->shopId.isEmpty()) {
        // This branch comes first, so a super admin inside a shop takes the role held there, and
        // roleOverride is ignored.
        user.role = shopContext->userRole();
        user.shopId = shopContext->shopId;
        user.shopName = shopContext->shopName;
    } else if (user.isSuperAdmin) {
        user.role = UserRole::shopAdmin;
    } else {
        user.role =
            UserRoles::fromApi(roleOverride ? *roleOverride : Json::text(json.value(u"role")));
        user.shopId = Json::optionalText(json.value(u"shopId"));
        user.shopName = Json::optionalText(json.value(u"shopName"));
    }
    return user;
}

User fromStoredUser(const QJsonObject &json)
{
    User user = fromBackendUser(json);
    // fromBackendUser gives a super admin no shop, so the stored one must be read after that call.
    if (user.isSuperAdmin) {
        user.shopId = Json::optionalText(json.value(u"shopId"));
        user.shopName = Json::optionalText(json.value(u"shopName"));
    }
    return user;
}

QJsonObject toJson(const User &user)
{
    QJsonObject json{
        {QStringLiteral("id"), user.id},
        {QStringLiteral("name"), user.name},
        {QStringLiteral("email"), user.email},
        {QStringLiteral("phone"), user.phone},
        {QStringLiteral("role"), UserRoles::apiName(user.role)},
        {QStringLiteral("isSuperAdmin"), user.isSuperAdmin},
    };
    if (user.shopId)
        json.insert(QStringLiteral("shopId"), *user.shopId);
    if (user.shopName)
        json.insert(QStringLiteral("shopName"), *user.shopName);
    return json;
}

} // namespace UserModel
