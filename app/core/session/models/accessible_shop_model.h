#pragma once

#include "core/session/accessible_shop.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

// The JSON form of an accessible shop: "id", "name", "status".
namespace AccessibleShopModel {
// id from "id", else "shopId"; name from "name", else "shopName" (each "" when both are
// missing); status from "status", "ACTIVE" when missing.
AccessibleShop fromJson(const QJsonObject &json);
QJsonObject toJson(const AccessibleShop &shop);
// The objects of a list read as shops; non-objects and shops with an empty id are dropped.
QList<AccessibleShop> listFromJson(const QJsonValue &value);
QJsonArray listToJson(const QList<AccessibleShop> &shops);
} // namespace AccessibleShopModel
