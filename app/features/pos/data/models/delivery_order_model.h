#pragma once

#include "features/pos/domain/entities/delivery_order.h"

#include <QJsonObject>

// Delivery orders as the service answers them. Scalars never fail to read: amounts and counts
// may be numbers or numeric text and fall back as documented per field; a date without a zone
// is UTC. Throws JsonTypeError only when the lines ("product", else "items") are not a list of
// objects.
namespace DeliveryOrderModel {

DeliveryOrder fromJson(const QJsonObject &json);
DeliveryOrderItem itemFromJson(const QJsonObject &json);

} // namespace DeliveryOrderModel
