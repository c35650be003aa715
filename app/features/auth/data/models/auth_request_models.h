#pragma once

#include "features/auth/domain/entities/auth_requests.h"
#include "platform/json/ordered_json.h"

// The sign-in and registration requests as the service reads them.
namespace AuthRequestJson {
// "identifier" (through resolveAuthIdentifier), "password", then the context's "deviceId",
// "platform", "appVersion".
OrderedJson toJson(const LoginRequestModel &request);
// "phone", "otp" as held.
OrderedJson toJson(const OtpRequestModel &request);
// Optional members only when present ("email" only when non-empty); "countryId" only when an
// address or a position is given; the context's fields last.
OrderedJson toJson(const RegisterRequestModel &request);
} // namespace AuthRequestJson
