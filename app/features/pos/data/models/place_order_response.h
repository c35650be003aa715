#pragma once

#include "core/network/api_response.h"
#include "core/network/failures.h"
#include "features/pos/domain/entities/pos_checkout.h"
#include "platform/either.h"

#include <QJsonObject>

// The answer of POST /orders.
namespace PlaceOrderResponse {

// "success" true with "data" gives the placed order's result; the totals the answer does not
// give in a readable form or within the service's bounds (SaleBounds) fall back to what was sent
// (or 0), an invoice number longer than 200 characters to the order's id; without "data" the order
// is booked with an unreadable answer. "success" false is a server failure with the answer's
// "message", else "Failed to place order"; without "success" the answer is not the service's and
// the order may have been booked (a network failure). Throws JsonTypeError when "success",
// "message", "data" or one of the data's id, invoice, type or payment status members has
// another JSON type.
Either<Failure, PosCheckoutResult> read(const QJsonObject &body, const PosCheckoutRequest &sent);

// The sale's outcome from the call's whole answer. Only the service's own refusal of the sale
// (ResponseFailures::refusesKeyedWrite) says it was not booked: its `refusal`. No answer, a 5xx,
// a gateway's 408, 425 or 429, or an answer that is no object leaves it possibly booked: a
// network failure, in the offline or service text. The refusal of a key sent before with other
// details is the earlier attempt's booking (PosCheckoutResult::bookedByEarlierAttempt). An
// accepted answer is `read`; one that does not read is booked all the same
// (PosCheckoutResult::bookedUnread).
Either<Failure, PosCheckoutResult> outcome(const ApiResponse<QJsonObject> &response,
                                           const PosCheckoutRequest &sent);

// The text of a refusal: the body's "message" when it is text, else "Failed to place order".
QString refusalMessage(const QJsonValue &body);

// The failure of a refused order: a validation failure whose errors name each product the shop
// holds too little of (its id) with the service's text for it, when the body lists such
// "shortages" [{productId, message}]; else a server failure with refusalMessage.
Failure refusal(const QJsonValue &body);

} // namespace PlaceOrderResponse
