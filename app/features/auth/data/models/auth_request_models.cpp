#include "features/auth/data/models/auth_request_models.h"

#include "core/utils/phone_utils.h"

namespace {
void addSecurityContextFields(OrderedJson &json, const std::optional<SecurityContext> &context)
{
    if (!context)
        return;
    for (OrderedJson::Member &field : context->toBodyFields())
        json.insert(field.key, std::move(field.value));
}

std::optional<QString> trimmedOrAbsent(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}
} // namespace

OrderedJson LoginRequestModel::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("identifier"), resolveAuthIdentifier(identifier))
        .insert(QStringLiteral("password"), password);
    addSecurityContextFields(json, securityContext);
    return json;
}

OrderedJson OtpRequestModel::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("phone"), phone).insert(QStringLiteral("otp"), otp);
    return json;
}

RegisterRequestModel RegisterRequestModel::fromForm(const Form &form)
{
    const FullNameParts name = splitFullName(form.fullName);
    return RegisterRequestModel{
        .phone = normalizePhone(form.phone),
        .email = trimmedOrAbsent(form.email),
        .password = form.password,
        .firstName = name.firstName,
        .lastName = name.lastName,
        .shopName = form.shopName.trimmed(),
        .storeTypeId = form.storeTypeId,
        .address = trimmedOrAbsent(form.address),
        .pincode = trimmedOrAbsent(form.pincode),
        .stateId = form.stateId,
        .cityId = form.cityId,
        .countryId = indiaCountryId,
        .latitude = form.latitude,
        .longitude = form.longitude,
    };
}

OrderedJson RegisterRequestModel::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("phone"), phone);
    if (email && !email->isEmpty())
        json.insert(QStringLiteral("email"), *email);
    json.insert(QStringLiteral("password"), password)
        .insert(QStringLiteral("firstName"), firstName)
        .insert(QStringLiteral("lastName"), lastName)
        .insert(QStringLiteral("shopName"), shopName)
        .insert(QStringLiteral("storeTypeId"), storeTypeId)
        .insertIfPresent(QStringLiteral("address"), address)
        .insertIfPresent(QStringLiteral("pincode"), pincode)
        .insertIfPresent(QStringLiteral("stateId"), stateId)
        .insertIfPresent(QStringLiteral("cityId"), cityId)
        .insertIfPresent(QStringLiteral("latitude"), latitude)
        .insertIfPresent(QStringLiteral("longitude"), longitude);
    if (latitude || longitude || address)
        json.insert(QStringLiteral("countryId"), countryId);
    addSecurityContextFields(json, securityContext);
    return json;
}
