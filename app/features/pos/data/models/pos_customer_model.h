#pragma once

#include "features/pos/domain/entities/pos_customer.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

// Customers as the service lists them (GET /customers), read for checkout.
namespace PosCustomerModel {

// A signed "creditAccount"."balance" decides due and advance; without that object the row's own
// "dueAmount" and "walletBalance" are taken. Numbers may come as numeric text.
PosCustomer fromJson(const QJsonObject &json);

// The rows of an answer body: its "data" list (none when null), or the body itself when it is a
// list; at most `limit` rows. Throws JsonTypeError when "data" is not a list or a row is not an
// object.
QList<PosCustomer> listFromBody(const QJsonValue &body, int limit);

} // namespace PosCustomerModel
