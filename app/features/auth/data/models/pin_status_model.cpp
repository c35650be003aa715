/*
 * Reads the PIN status and the result of a PIN check without ever rejecting an answer: a flag of
 * another type or a bad count becomes a default. The two readers share the counting rule but
 * differ in which flags must be stated outright.
 */
#include "features/auth/data/models/pin_status_model.h"

#include "core/utils/checked_number.h"
#include "core/utils/json_reader.h"

#include <QJsonObject>

namespace {
// A count of the answer: a negative one reads as the fallback, one beyond int as the largest int.
int pinModelCount(const QJsonObject &json, QStringView key, int fallback)
{
    const QJsonValue value = json.value(key);
    if (!value.isDouble())
        return fallback;
    // The fraction is cut off, so 2.9 counts as 2, while -1 gives the fallback.
    const std::optional<qint64> count = Json::truncatedInteger(value);
    if (!count || *count < 0)
        return fallback;
    return CheckedNumber::clamped<int>(*count);
}
} // namespace

PinStatus PinStatusModel::fromJson(const QJsonValue &value)
{
    const QJsonObject json = value.toObject();
    return PinStatus{
        .hasPin = json.value(u"hasPin") == QJsonValue(true),
        .pinRequired = json.value(u"pinRequired") != QJsonValue(false),
        .failedAttempts = pinModelCount(json, u"failedAttempts", 0),
        .maxAttempts = pinModelCount(json, u"maxAttempts", 5),
    };
}

// An absent "valid" counts as a failed check, but an absent "hasPin" as an existing PIN.
PinVerificationResult PinVerificationResultModel::fromJson(const QJsonValue &value)
{
    const QJsonObject json = value.toObject();
    return PinVerificationResult{
        .valid = json.value(u"valid") == QJsonValue(true),
        .failedAttempts = pinModelCount(json, u"failedAttempts", 0),
        .maxAttempts = pinModelCount(json, u"maxAttempts", 5),
        .hasPin = json.value(u"hasPin") != QJsonValue(false),
    };
}
