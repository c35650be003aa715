/*
 * Converts shops to and from JSON. Reading accepts two key names for id and name, while writing
 * uses only "id" and "name", so a shop read under the other names is written back in the one form.
 */
#include "core/session/models/accessible_shop_model.h"

#include "core/utils/json_reader.h"

namespace AccessibleShopModel {

AccessibleShop fromJson(const QJsonObject &json)
{
    return AccessibleShop{
        .id = Json::text(Json::firstPresent(json, {u"id", u"shopId"})),
        .name = Json::text(Json::firstPresent(json, {u"name", u"shopName"})),
        .status = Json::text(json.value(u"status"), QStringLiteral("ACTIVE")),
    };
}

QJsonObject toJson(const AccessibleShop &shop)
{
    return QJsonObject{
        {QStringLiteral("id"), shop.id},
        {QStringLiteral("name"), shop.name},
        {QStringLiteral("status"), shop.status},
    };
}

QList<AccessibleShop> listFromJson(const QJsonValue &value)
{
    QList<AccessibleShop> shops;
    if (!value.isArray())
        return shops;
    // For example, [{"shopId": "7"}, 5, {"name": "X"}] gives one shop with id "7", an empty name
    // and status "ACTIVE".
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isObject())
            continue;
        AccessibleShop shop = fromJson(element.toObject());
        if (!shop.id.isEmpty())
            shops.append(std::move(shop));
    }
    return shops;
}

QJsonArray listToJson(const QList<AccessibleShop> &shops)
{
    QJsonArray array;
    for (const AccessibleShop &shop : shops)
        array.append(toJson(shop));
    return array;
}

} // namespace AccessibleShopModel
