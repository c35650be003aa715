/*
 * Turns raw registration form input into the request model, leaving securityContext unset for the
 * repository to fill.
 */
#include "features/auth/domain/entities/auth_requests.h"

#include "core/utils/phone_utils.h"

namespace {
// Blanks alone give nullopt, while " 12 " gives "12".
std::optional<QString> trimmedOrAbsent(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}
} // namespace

RegisterRequestModel RegisterRequestModel::fromForm(const Form &form)
{
    const FullNameParts name = splitFullName(form.fullName);
    // A blank shopName stays an empty string, since that field is not optional. The form carries
    // no country, so the id is always 101.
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
