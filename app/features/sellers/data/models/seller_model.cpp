/*
 * Maps the service's JSON to Seller and PaginatedSellers. pageFromJson passes each row through
 * fromJson and then works out the paging from "meta"; both rely on the small helpers, which treat
 * a missing member and null alike. A member of the wrong kind ends the read with JsonTypeError, so
 * one bad row fails the whole page instead of being dropped.
 */
#include "features/sellers/data/models/seller_model.h"

#include "core/utils/json_reader.h"

#include <QJsonArray>

namespace SellerModelDetail {

// The first of the keys whose value is present and not null.
QJsonValue firstPresent(const QJsonObject &json, std::initializer_list<QStringView> keys)
{
    // Null doesn't end the search: with "firstName" null and "first_name" "Ann", the result is
    // "Ann".
    for (const QStringView key : keys) {
        const QJsonValue value = json.value(key);
        if (!Json::isMissing(value))
            return value;
    }
    return {};
}

std::optional<QString> textOf(const QJsonValue &value)
{
    return Json::isMissing(value) ? std::nullopt : std::optional<QString>(Json::text(value));
}

int integerOf(const QJsonObject &meta, QStringView key, int fallback)
{
    const std::optional<qint64> value = Json::strictInteger(meta, key);
    return value ? int(*value) : fallback;
}

} // namespace SellerModelDetail

Seller SellerModel::fromJson(const QJsonObject &json)
{
    namespace d = SellerModelDetail;
    Seller seller;
    seller.id = d::textOf(json.value(u"id")).value_or(QString());
    seller.firstName =
        d::textOf(d::firstPresent(json, {u"firstName", u"first_name"})).value_or(QString());
    seller.lastName =
        d::textOf(d::firstPresent(json, {u"lastName", u"last_name"})).value_or(QString());
    seller.phone = d::textOf(json.value(u"phone")).value_or(QString());
    seller.email = d::textOf(json.value(u"email")).value_or(QString());
    seller.shopId = d::textOf(d::firstPresent(json, {u"shopId", u"shop_id"}));
    const QJsonValue shop = json.value(u"shop");
    if (!Json::isMissing(shop) && !shop.isObject())
        throw JsonTypeError::notA(u"shop", u"an object");
    // A missing shop becomes an empty object here, so its name is absent and the flat "shopName"
    // gets its turn.
    seller.shopName = d::textOf(shop.toObject().value(u"name"));
    if (!seller.shopName)
        seller.shopName = d::textOf(json.value(u"shopName"));
    const QJsonValue active = d::firstPresent(json, {u"isActive", u"is_active"});
    if (!Json::isMissing(active) && !active.isBool())
        throw JsonTypeError::notA(u"isActive", u"a flag");
    // A seller whose flag is missing or null counts as active.
    seller.isActive = active.toBool(true);
    seller.avatarUrl = d::textOf(d::firstPresent(json, {u"avatarUrl", u"avatar_url"}));
    return seller;
}

PaginatedSellers SellerModel::pageFromJson(const QJsonObject &body)
{
    namespace d = SellerModelDetail;
    PaginatedSellers page;
    for (const QJsonValue &row : Json::strictArray(body, u"data").value_or(QJsonArray())) {
        if (!row.isObject())
            throw JsonTypeError(QStringLiteral("a seller entry is not an object"));
        page.sellers.append(fromJson(row.toObject()));
    }
    const QJsonValue metaValue = body.value(u"meta");
    if (!Json::isMissing(metaValue) && !metaValue.isObject())
        throw JsonTypeError::notA(u"meta", u"an object");
    const QJsonObject meta = metaValue.toObject();
    // Without a total, the number of rows on this page stands in.
    page.total = d::integerOf(meta, u"total", int(page.sellers.size()));
    const int current = d::integerOf(meta, u"page", 1);
    const int pages = d::integerOf(meta, u"totalPages", 1);
    // Page 2 of 3 gives hasMore and the cursor "3"; page 3 of 3 gives neither. Without "meta" both
    // numbers are 1, so the list ends here.
    page.hasMore = current < pages;
    if (page.hasMore)
        page.nextCursor = QString::number(current + 1);
    return page;
}
