#include "features/auth/data/models/auth_request_models.h"

#include "core/utils/phone_utils.h"

namespace {
void addSecurityContextFields(QJsonObject &json, const std::optional<SecurityContext> &context)
{
    if (!context)
        return;
    const QJsonObject fields = context->toBodyFields();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        json.insert(it.key(), it.value());
}

std::optional<QString> trimmedOrAbsent(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}
} // namespace

QJsonObject LoginRequestModel::toJson() const
{
    QJsonObject json{
        {QStringLiteral("identifier"), resolveAuthIdentifier(identifier)},
        {QStringLiteral("password"), password},
    };
    addSecurityContextFields(json, securityContext);
    return json;
}

QJsonObject OtpRequestModel::toJson() const
{
    return QJsonObject{{QStringLiteral("phone"), phone}, {QStringLiteral("otp"), otp}};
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

QJsonObject RegisterRequestModel::toJson() const
{
    QJsonObject json{{QStringLiteral("phone"), phone}};
    if (email && !email->isEmpty())
        json.insert(QStringLiteral("email"), *email);
    json.insert(QStringLiteral("password"), password);
    json.insert(QStringLiteral("firstName"), firstName);
    json.insert(QStringLiteral("lastName"), lastName);
    json.insert(QStringLiteral("shopName"), shopName);
    json.insert(QStringLiteral("storeTypeId"), storeTypeId);
    if (address)
        json.insert(QStringLiteral("address"), *address);
    if (pincode)
        json.insert(QStringLiteral("pincode"), *pincode);
    if (stateId)
        json.insert(QStringLiteral("stateId"), *stateId);
    if (cityId)
        json.insert(QStringLiteral("cityId"), *cityId);
    if (latitude)
        json.insert(QStringLiteral("latitude"), *latitude);
    if (longitude)
        json.insert(QStringLiteral("longitude"), *longitude);
    if (latitude || longitude || address)
        json.insert(QStringLiteral("countryId"), countryId);
    addSecurityContextFields(json, securityContext);
    return json;
}
