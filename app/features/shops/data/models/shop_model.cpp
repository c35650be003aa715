/*
 * Converts shops between the service's JSON and the Shop entity. Reading accepts several layouts,
 * with the address as text or as an object and the id at the top or under "data", and fills gaps
 * from the second place only when the first gave nothing. Writing has two forms: a complete body
 * for updates and a shorter one for new shops. Both use the nullable helpers, so that an absent
 * value can be sent as an explicit null.
 */
#include "features/shops/data/models/shop_model.h"

#include "core/theme/content_colours.h"
#include "core/utils/checked_number.h"
#include "core/utils/json_reader.h"

namespace ShopModelDetail {

// An integer unchanged, another number cut toward zero, else its text form parsed; none when
// that fails or the value is missing or does not fit.
std::optional<int> optionalId(const QJsonValue &value)
{
    // Two steps with different limits: 101.9 is cut to 101 and fits, while 3000000000 passes as a
    // 64-bit number but not as an int, and so gives none.
    const std::optional<qint64> number = Json::truncatedInteger(value);
    return number ? CheckedNumber::narrowed<int>(*number) : std::nullopt;
}

// The text form of the value read as a real number; throws when it does not parse.
std::optional<double> coordinate(const QJsonObject &json, QStringView key)
{
    const QJsonValue value = json.value(key);
    if (Json::isMissing(value))
        return std::nullopt;
    // Going through the text form lets both 12.5 and "12.5" pass. A missing value has already
    // returned none above, so only a value that is present can throw.
    const std::optional<double> parsed = Json::parseReal(Json::text(value));
    if (!parsed)
        throw JsonTypeError::notA(key, u"a number");
    return parsed;
}

// Unlike optionalId, a count too large for an int throws. Returning none would let fromJson put 0
// in its place and hide the bad value.
std::optional<int> strictCount(const QJsonObject &json, QStringView key)
{
    const std::optional<qint64> count = Json::strictInteger(json, key);
    if (!count)
        return std::nullopt;
    const std::optional<int> narrow = CheckedNumber::narrowed<int>(*count);
    if (!narrow)
        throw JsonTypeError::notA(key, u"an integer");
    return narrow;
}

// A default QJsonValue is null, not undefined, so the key stays in the written body.
QJsonValue nullable(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

QJsonValue nullable(const std::optional<int> &value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

QJsonValue nullable(const std::optional<double> &value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

} // namespace ShopModelDetail

Shop ShopModel::fromJson(const QJsonObject &json)
{
    namespace d = ShopModelDetail;
    Shop shop;

    // The top-level values are read before the address, which then fills only what is still empty:
    // a top-level stateId of 5 wins over an address whose state has id 9.
    shop.pincode = Json::optionalText(json.value(u"pincode"));
    shop.stateId = d::optionalId(json.value(u"stateId"));
    shop.cityId = d::optionalId(json.value(u"cityId"));
    const QJsonValue address = json.value(u"address");
    if (address.isObject()) {
        const QJsonObject lines = address.toObject();
        shop.address = Json::strictText(lines, u"line1").value_or(QString());
        if (!shop.pincode)
            shop.pincode = Json::optionalText(lines.value(u"pincode"));
        // An object under objectKey decides alone, even when its id is unreadable: {"state": {},
        // "stateId": 7} gives none. The flat id counts only when there is no such object.
        const auto nestedId = [&lines](QStringView objectKey, QStringView idKey) {
            const QJsonValue nested = lines.value(objectKey);
            return nested.isObject() ? d::optionalId(nested.toObject().value(u"id"))
                                     : d::optionalId(lines.value(idKey));
        };
        if (!shop.stateId)
            shop.stateId = nestedId(u"state", u"stateId");
        if (!shop.cityId)
            shop.cityId = nestedId(u"city", u"cityId");
    } else if (address.isString()) {
        // Plain text is taken whole. An address of another kind, or none, leaves the field at its
        // default without an error.
        shop.address = address.toString();
    }

    // toObject() gives an empty object when "data" is absent or of another kind, so the lookup
    // then finds nothing and the top-level "id" is used.
    const QJsonValue dataId = json.value(u"data").toObject().value(u"id");
    shop.id = Json::isMissing(dataId) ? Json::text(json.value(u"id")) : Json::text(dataId);
    shop.name = Json::strictText(json, u"name").value_or(QString());
    shop.phone = Json::strictText(json, u"phone");
    shop.email = Json::strictText(json, u"email");
    shop.panNumber = Json::strictText(json, u"panNumber");
    shop.gstin = Json::strictText(json, u"gstin");
    shop.gstState = Json::strictText(json, u"gstState");
    // A shop counts as active unless the service says otherwise.
    shop.isActive = Json::strictFlag(json, u"isActive").value_or(true);
    shop.iconColor =
        Json::strictText(json, u"iconColor").value_or(AppColors::hexName(AppColors::brandIndigo));
    shop.todaySales = Json::strictNumber(json, u"todaySales").value_or(0);
    shop.stockValue = Json::strictNumber(json, u"stockValue").value_or(0);
    // "userCount" wins whenever it is present, even as 0: with userCount 0 and staffCount 4 the
    // result is 0. In that case "staffCount" is not read, so a bad value there does not throw.
    const std::optional<int> userCount = d::strictCount(json, u"userCount");
    shop.staffCount = userCount ? *userCount : d::strictCount(json, u"staffCount").value_or(0);
    shop.slug = Json::strictText(json, u"slug");
    shop.logo = Json::strictText(json, u"logo");
    shop.invoicePrefix = Json::strictText(json, u"invoicePrefix");
    shop.createdAt = Json::strictText(json, u"createdAt");
    shop.updatedAt = Json::strictText(json, u"updatedAt");
    shop.latitude = d::coordinate(json, u"latitude");
    shop.longitude = d::coordinate(json, u"longitude");
    return shop;
}

// Absent optionals are written as null instead of being left out, so an update states the value of
// every field and can clear one.
OrderedJson ShopModel::toJson(const Shop &shop)
{
    using ShopModelDetail::nullable;
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("id"), shop.id)
        .insert(QStringLiteral("name"), shop.name)
        .insert(QStringLiteral("address"), shop.address)
        .insert(QStringLiteral("phone"), nullable(shop.phone))
        .insert(QStringLiteral("email"), nullable(shop.email))
        .insert(QStringLiteral("panNumber"), nullable(shop.panNumber))
        .insert(QStringLiteral("gstin"), nullable(shop.gstin))
        .insert(QStringLiteral("gstState"), nullable(shop.gstState))
        .insert(QStringLiteral("pincode"), nullable(shop.pincode))
        .insert(QStringLiteral("stateId"), nullable(shop.stateId))
        .insert(QStringLiteral("cityId"), nullable(shop.cityId))
        .insert(QStringLiteral("isActive"), shop.isActive)
        .insert(QStringLiteral("iconColor"), shop.iconColor)
        .insert(QStringLiteral("todaySales"), shop.todaySales)
        .insert(QStringLiteral("stockValue"), shop.stockValue)
        .insert(QStringLiteral("staffCount"), shop.staffCount)
        .insert(QStringLiteral("slug"), nullable(shop.slug))
        .insert(QStringLiteral("logo"), nullable(shop.logo))
        .insert(QStringLiteral("invoicePrefix"), nullable(shop.invoicePrefix))
        .insert(QStringLiteral("createdAt"), nullable(shop.createdAt))
        .insert(QStringLiteral("updatedAt"), nullable(shop.updatedAt))
        .insert(QStringLiteral("latitude"), nullable(shop.latitude))
        .insert(QStringLiteral("longitude"), nullable(shop.longitude));
    return body;
}

// Leaves out what a new shop does not send: id, active flag, icon colour, sales and stock figures,
// staff count, slug and timestamps.
OrderedJson ShopModel::toCreateJson(const Shop &shop)
{
    using ShopModelDetail::nullable;
    OrderedJson body = OrderedJson::object();
    body.insert(QStringLiteral("name"), shop.name).insert(QStringLiteral("address"), shop.address);
    // The table points into the caller's shop and is used only within this call. Its order is the
    // order in which the keys are inserted.
    const std::pair<const char16_t *, const std::optional<QString> *> optionalTexts[] = {
        {u"phone", &shop.phone},
        {u"email", &shop.email},
        {u"panNumber", &shop.panNumber},
        {u"gstin", &shop.gstin},
        {u"gstState", &shop.gstState},
        {u"logo", &shop.logo},
        {u"invoicePrefix", &shop.invoicePrefix},
    };
    for (const auto &[key, value] : optionalTexts) {
        // The first star reaches the optional, the second its text. A phone that is none or ""
        // adds no key at all.
        if (*value && !(*value)->isEmpty())
            body.insert(QString::fromUtf16(key), **value);
    }
    // These keys are present in every create body. An empty pincode goes out as "", and only an
    // absent one as null.
    body.insert(QStringLiteral("pincode"), nullable(shop.pincode))
        .insert(QStringLiteral("stateId"), nullable(shop.stateId))
        .insert(QStringLiteral("cityId"), nullable(shop.cityId))
        .insert(QStringLiteral("latitude"), nullable(shop.latitude))
        .insert(QStringLiteral("longitude"), nullable(shop.longitude));
    return body;
}
