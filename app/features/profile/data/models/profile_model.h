#pragma once

#include "features/profile/domain/entities/profile.h"

#include <QJsonObject>

// Reading the shop-details and deletion-steps answers. A member of the wrong kind throws
// JsonTypeError (core/utils/json_reader.h): the whole read fails.
namespace ProfileModel {
// The six nested objects ("contactInfo", "address", "businessDetails", "localization",
// "receiptSettings", "taxSettings") may be absent; their fields then take their defaults.
Profile fromJson(const QJsonObject &json);
// A whole number, a number cut toward zero, or numeric text; none otherwise.
std::optional<int> parseOptionalInt(const QJsonValue &value);
} // namespace ProfileModel

namespace AccountDeletionDataModel {
// "steps" as a list of texts (absent: none), "note" in text form (absent: "").
AccountDeletionData fromJson(const QJsonObject &json);
} // namespace AccountDeletionDataModel
