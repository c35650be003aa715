#pragma once

#include "features/auth/domain/entities/store_type.h"

#include <QJsonObject>

// A store type as the service writes it.
namespace StoreTypeJson {
// Strict: "id" an integer, "name" and "slug" text, "icon" and "description" text or null,
// "isActive" a flag, "sortOrder" an integer. Throws JsonTypeError for another shape.
StoreTypeModel fromJson(const QJsonObject &json);
} // namespace StoreTypeJson
