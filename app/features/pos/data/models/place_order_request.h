#pragma once

#include "features/pos/domain/entities/pos_checkout.h"
#include "platform/json/ordered_json.h"

#include <QDateTime>

// The body of POST /orders, members in the order the service documents.
namespace PlaceOrderRequest {

// GST over the lines in whole rupees (the cart shows it to the paisa).
double gstInWholeRupees(const QList<CartItem> &items);

// `now` becomes "orderTime" (UTC, milliseconds, trailing "Z").
OrderedJson body(const PosCheckoutRequest &request, qint64 shopId, const QDateTime &now);

} // namespace PlaceOrderRequest
