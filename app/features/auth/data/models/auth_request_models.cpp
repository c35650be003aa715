/*
 * Builds the JSON bodies of the sign-in, code and registration requests. Members are inserted one
 * by one in a fixed order, and the security context, where a request has one, is appended last by
 * a shared helper. The functions keep no state and leave the request unchanged.
 */
#include "features/auth/data/models/auth_request_models.h"

#include "core/utils/phone_utils.h"

namespace {
// Used by sign-in and registration alike, so both describe the device with the same fields.
void addSecurityContextFields(OrderedJson &json, const std::optional<SecurityContext> &context)
{
    // No context means no fields at all; the body does not get empty ones.
    if (!context)
        return;
    for (OrderedJson::Member &field : context->toBodyFields())
        json.insert(field.key, std::move(field.value));
}
} // namespace

namespace AuthRequestJson {
OrderedJson toJson(const LoginRequestModel &request)
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("identifier"), resolveAuthIdentifier(request.identifier))
        .insert(QStringLiteral("password"), request.password);
    addSecurityContextFields(json, request.securityContext);
    return json;
}

OrderedJson toJson(const OtpRequestModel &request)
{
    OrderedJson json = OrderedJson::object();
    // The phone is not normalised here; a caller that needs the resolved form must supply it.
    json.insert(QStringLiteral("phone"), request.phone).insert(QStringLiteral("otp"), request.otp);
    return json;
}

OrderedJson toJson(const RegisterRequestModel &request)
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("phone"), request.phone);
    // An empty e-mail is treated like an absent one, whereas the insertIfPresent members below are
    // tested for presence alone.
    if (request.email && !request.email->isEmpty())
        json.insert(QStringLiteral("email"), *request.email);
    json.insert(QStringLiteral("password"), request.password)
        .insert(QStringLiteral("firstName"), request.firstName)
        .insert(QStringLiteral("lastName"), request.lastName)
        .insert(QStringLiteral("shopName"), request.shopName)
        .insert(QStringLiteral("storeTypeId"), request.storeTypeId)
        .insertIfPresent(QStringLiteral("address"), request.address)
        .insertIfPresent(QStringLiteral("pincode"), request.pincode)
        .insertIfPresent(QStringLiteral("stateId"), request.stateId)
        .insertIfPresent(QStringLiteral("cityId"), request.cityId)
        .insertIfPresent(QStringLiteral("latitude"), request.latitude)
        .insertIfPresent(QStringLiteral("longitude"), request.longitude);
    // Any one of the three is enough, and presence counts rather than value, so a latitude of 0
    // still brings the country along. A pincode, state or city alone does not.
    if (request.latitude || request.longitude || request.address)
        json.insert(QStringLiteral("countryId"), request.countryId);
    addSecurityContextFields(json, request.securityContext);
    return json;
}
} // namespace AuthRequestJson
