#pragma once

#include "features/pos/domain/entities/booked_sale.h"
#include "features/pos/domain/entities/cart_item.h"
#include "features/pos/domain/entities/held_order.h"
#include "features/pos/domain/entities/pos_checkout.h"
#include "platform/json/ordered_json.h"

#include <QByteArray>
#include <QJsonObject>
#include <stdexcept>

// The device's stored form of cart lines, held orders, an order sent without an answer yet and a
// booked sale whose receipt has not printed:
// one JSON object each, members in a fixed order. Decoding throws SaleRecordError naming the first
// member that is missing, of the wrong type, or beyond the service's bounds (SaleBounds: a price,
// GST rate, quantity or total; a text longer than its kind takes).
namespace SaleRecordCodec {

struct SaleRecordError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

OrderedJson encodeCartItem(const CartItem &item);
OrderedJson encodeHeldOrder(const HeldOrder &order);
OrderedJson encodeOrderRequest(const PosCheckoutRequest &request);
OrderedJson encodeBookedSale(const BookedSale &sale);

CartItem decodeCartItem(const QJsonObject &json);
HeldOrder decodeHeldOrder(const QJsonObject &json);
PosCheckoutRequest decodeOrderRequest(const QJsonObject &json);
BookedSale decodeBookedSale(const QJsonObject &json);
// A stored text: must be a JSON object.
QJsonObject parseObject(const QString &text);

} // namespace SaleRecordCodec
