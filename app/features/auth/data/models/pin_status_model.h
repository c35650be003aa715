#pragma once

#include "features/auth/domain/entities/pin_status.h"
#include "features/auth/domain/entities/pin_verification_result.h"

#include <QJsonValue>

namespace PinStatusModel {
// hasPin true only for the JSON value true; pinRequired false only for false; failedAttempts
// and maxAttempts truncated to integers, 0 and 5 when missing. Not an object: the defaults.
PinStatus fromJson(const QJsonValue &json);
} // namespace PinStatusModel

namespace PinVerificationResultModel {
// valid true only for the JSON value true; hasPin false only for false; failedAttempts and
// maxAttempts truncated to integers, 0 and 5 when missing.
PinVerificationResult fromJson(const QJsonValue &json);
} // namespace PinVerificationResultModel
