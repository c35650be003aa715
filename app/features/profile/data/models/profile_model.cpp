/*
 * Turns the JSON of the shop details and of the account deletion steps into domain entities. Small
 * helpers each fix one reading rule: strict text with a fallback, any scalar as text, the first of
 * two keys, a date, an image address. ProfileModel::fromJson fetches the nested objects first and
 * then fills a default-made Profile member by member, so an absent member leaves a default or an
 * empty optional. Nothing is caught here: a type error leaves fromJson and no partly filled entity
 * is returned.
 */
#include "features/profile/data/models/profile_model.h"

#include "core/utils/checked_number.h"
#include "core/utils/json_reader.h"
#include "core/utils/media_url_utils.h"

#include <QJsonArray>

namespace {

// An absent object reads as an empty one, so the field reads that follow need no check of their
// own and simply find nothing.
QJsonObject profileNestedObject(const QJsonObject &json, QStringView key)
{
    return Json::strictObject(json, key).value_or(QJsonObject());
}

QString profileTextOr(const QJsonObject &json, QStringView key, const QString &fallback = {})
{
    return Json::strictText(json, key).value_or(fallback);
}

// Members read in their text form: any scalar value is taken.
std::optional<QString> profileScalarText(const QJsonObject &json, QStringView key)
{
    // Lists and objects are refused before the conversion, since they have no text form to store.
    // A number such as 42 is accepted and becomes "42".
    const QJsonValue value = json.value(key);
    if (value.isArray() || value.isObject())
        throw JsonTypeError::notA(key, u"a text or number");
    return Json::optionalText(value);
}

std::optional<QString> profileFirstScalarText(const QJsonObject &json, QStringView first,
                                              QStringView second)
{
    // The second key is read only when the first gives nothing, so a second member of the wrong
    // kind goes unnoticed while the first is present.
    if (auto value = profileScalarText(json, first))
        return value;
    return profileScalarText(json, second);
}

std::optional<QDateTime> profileDateTime(const QJsonObject &json, QStringView key)
{
    const std::optional<QString> text = Json::strictText(json, key);
    return text ? Json::parseIsoDateTime(*text) : std::nullopt;
}

std::optional<QString> profileImageAddress(const QJsonObject &json)
{
    std::optional<QString> path = Json::strictText(json, u"imageUrl");
    // "logo" stands in only when "imageUrl" reads as none. An "imageUrl" that reads as empty text
    // does not fall through to "logo"; it gives no image.
    if (!path)
        path = Json::strictText(json, u"logo");
    if (!path || path->isEmpty())
        return std::nullopt;
    const QString resolved = MediaUrlUtils::resolveMediaUrl(*path);
    // An address that resolves to nothing is also none, so a set imageUrl is never an empty text.
    if (resolved.isEmpty())
        return std::nullopt;
    return resolved;
}

} // namespace

std::optional<int> ProfileModel::parseOptionalInt(const QJsonValue &value)
{
    // JSON numbers are doubles and take their own way: 12.9 gives 12. Other values go through
    // their text form, which is read as 64 bits wide and then narrowed to int by CheckedNumber.
    if (value.isDouble())
        return CheckedNumber::truncated<int>(value.toDouble());
    const std::optional<QString> text = Json::optionalText(value);
    if (!text)
        return std::nullopt;
    const std::optional<qint64> parsed = Json::parseInteger(*text);
    return parsed ? CheckedNumber::narrowed<int>(*parsed) : std::nullopt;
}

Profile ProfileModel::fromJson(const QJsonObject &json)
{
    const QJsonObject contact = profileNestedObject(json, u"contactInfo");
    const QJsonObject address = profileNestedObject(json, u"address");
    const QJsonObject business = profileNestedObject(json, u"businessDetails");
    const QJsonObject localization = profileNestedObject(json, u"localization");
    const QJsonObject receipt = profileNestedObject(json, u"receiptSettings");
    const QJsonObject tax = profileNestedObject(json, u"taxSettings");

    Profile profile;
    // Read as a scalar, so the id may arrive as a number or as text; with neither key it is empty.
    profile.id = profileFirstScalarText(json, u"id", u"shopId").value_or(QString());
    profile.ownerName = profileTextOr(json, u"ownerName");
    profile.storeName = profileTextOr(json, u"storeName");
    profile.storeType = profileTextOr(json, u"storeType");
    profile.storeTypeId = parseOptionalInt(json.value(QStringLiteral("storeTypeId")));
    profile.imageUrl = profileImageAddress(json);
    profile.tagline = Json::strictText(json, u"tagline");
    profile.description = Json::strictText(json, u"description");
    profile.phoneNumber = profileTextOr(contact, u"phoneNumber");
    profile.alternatePhoneNumber = Json::strictText(contact, u"alternatePhoneNumber");
    profile.email = profileTextOr(contact, u"email");
    profile.website = Json::strictText(contact, u"website");
    profile.supportPhone = Json::strictText(contact, u"supportPhone");
    profile.supportEmail = Json::strictText(contact, u"supportEmail");
    profile.streetAddress = profileTextOr(address, u"streetAddress");
    profile.landmark = Json::strictText(address, u"landmark");
    // The field holds the name when the answer has one, else the id as text: {"cityId": 42} gives
    // city "42". The repository's resolveGeoIds accepts both forms when the address is saved, so a
    // change here must be matched there.
    profile.city = profileFirstScalarText(address, u"city", u"cityId").value_or(QString());
    profile.state = profileFirstScalarText(address, u"state", u"stateId").value_or(QString());
    profile.country = profileFirstScalarText(address, u"country", u"countryId").value_or(QString());
    profile.pincode = profileScalarText(address, u"pincode").value_or(QString());
    profile.businessRegistrationNumber = profileScalarText(business, u"businessRegistrationNumber");
    profile.gstNumber = profileScalarText(business, u"gstNumber");
    profile.panNumber = profileScalarText(business, u"panNumber");
    profile.vatNumber = profileScalarText(business, u"vatNumber");
    profile.fssaiNumber = profileScalarText(business, u"fssaiNumber");
    // The fallbacks are the values the new Profile already holds, so the defaults for these four
    // are kept in the entity alone.
    profile.currency = profileTextOr(localization, u"currency", profile.currency);
    profile.currencySymbol = profileTextOr(localization, u"currencySymbol", profile.currencySymbol);
    profile.timezone = profileTextOr(localization, u"timezone", profile.timezone);
    profile.language = profileTextOr(localization, u"language", profile.language);
    profile.receiptHeader = profileTextOr(receipt, u"receiptHeader");
    profile.receiptFooter = profileTextOr(receipt, u"receiptFooter");
    // A receipt switch that the answer leaves out counts as on.
    profile.showStoreLogo = Json::strictFlag(receipt, u"showStoreLogo").value_or(true);
    profile.showGSTNumber = Json::strictFlag(receipt, u"showGSTNumber").value_or(true);
    std::optional<bool> showTax = Json::strictFlag(tax, u"showTaxBreakdownOnReceipt");
    // Tests whether the flag was present, not its value: an explicit false is kept and "showTax"
    // is not consulted.
    if (!showTax)
        showTax = Json::strictFlag(tax, u"showTax");
    profile.showTaxBreakdownOnReceipt = showTax.value_or(true);
    profile.createdAt = profileDateTime(json, u"createdAt");
    profile.updatedAt = profileDateTime(json, u"updatedAt");
    return profile;
}

AccountDeletionData AccountDeletionDataModel::fromJson(const QJsonObject &json)
{
    AccountDeletionData data;
    // value_or returns the list by value, and the loop keeps that temporary alive until it ends.
    // Steps are converted one by one with Json::text, in the order of the answer.
    for (const QJsonValue &step : Json::strictArray(json, u"steps").value_or(QJsonArray()))
        data.steps.append(Json::text(step));
    data.note = profileScalarText(json, u"note").value_or(QString());
    return data;
}
