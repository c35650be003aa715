/*
 * Picks the shop to work in from a JSON list: rows are first filtered into candidates, then the
 * preferred one is looked for, and the first candidate in list order is the fallback.
 */
#include "core/session/models/shop_context_model.h"

#include "core/utils/json_reader.h"

ShopContextModel ShopContextModel::fromJson(const QJsonObject &json)
{
    return ShopContextModel{
        .shopId = Json::text(Json::firstPresent(json, {u"shopId", u"id"})),
        .shopName = Json::text(Json::firstPresent(json, {u"shopName", u"name"})),
        .role = Json::text(json.value(u"role")),
    };
}

std::optional<ShopContextModel>
ShopContextModel::firstActiveShop(const QJsonValue &rows,
                                  const std::optional<QString> &preferredShopId,
                                  const QString &fallbackRole)
{
    QList<ShopContextModel> candidates;
    for (const QJsonValue &row : rows.toArray()) {
        if (!row.isObject())
            continue;
        const QJsonObject shop = row.toObject();
        const auto status = Json::optionalText(shop.value(u"status"));
        // A row without a status counts as active, and the comparison ignores case, so "active"
        // passes too.
        if (status && status->toUpper() != u"ACTIVE")
            continue;
        ShopContextModel candidate = fromJson(shop);
        // The fallback role fills in only where the row has none.
        if (Json::isMissing(shop.value(u"role")))
            candidate.role = fallbackRole;
        if (!candidate.shopId.isEmpty())
            candidates.append(std::move(candidate));
    }
    if (candidates.isEmpty())
        return std::nullopt;
    // With A active and B inactive, preferring B still gives A, because B never became a
    // candidate.
    if (preferredShopId && !preferredShopId->isEmpty()) {
        for (const ShopContextModel &candidate : candidates) {
            if (candidate.shopId == *preferredShopId)
                return candidate;
        }
    }
    return candidates.first();
}
