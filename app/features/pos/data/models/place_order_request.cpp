/*
 * Builds the JSON sent to place an order from the checkout request. Cart lines go out with id,
 * price and quantity; the GST is worked out here from the items, while the other amounts are
 * copied from the request unchanged.
 */
#include "features/pos/data/models/place_order_request.h"

#include "features/pos/domain/entities/checkout_settlement.h"

using namespace Qt::StringLiterals;

namespace PlaceOrderRequest {

// Rounds once, over the sum: two lines of 48 at 5% give 2.4 + 2.4 = 4.8, hence 5, where rounding
// each line would give 4.
double gstInWholeRupees(const QList<CartItem> &items)
{
    double gst = 0;
    for (const CartItem &item : items)
        gst += item.product.price * item.quantity * (item.product.gstRate / 100);
    return roundToWholeRupees(gst);
}

OrderedJson body(const PosCheckoutRequest &request, qint64 shopId, const QDateTime &now)
{
    OrderedJson products = OrderedJson::array();
    for (const CartItem &item : request.items) {
        OrderedJson line = OrderedJson::object();
        line.insert(u"id"_s, item.product.id)
            .insert(u"amount"_s, item.product.price)
            .insert(u"quantity"_s, item.quantity);
        products.append(std::move(line));
    }
    OrderedJson json = OrderedJson::object();
    json.insert(u"product"_s, std::move(products));
    // A sale without a customer, or with one lacking an id, leaves the member out and does not
    // send an empty id.
    if (request.customer && !request.customer->id.isEmpty())
        json.insert(u"customerId"_s, request.customer->id);
    json.insert(u"orderAmount"_s, request.billTotal)
        .insert(u"gstAmount"_s, gstInWholeRupees(request.items))
        .insert(u"shopId"_s, shopId)
        .insert(u"takeAway"_s, !request.isDelivery)
        .insert(u"paymentType"_s, PaymentMethods::name(request.paymentMethod))
        .insert(u"recievedAmount"_s, request.amountReceived)
        .insert(u"discountAmount"_s, request.discountAmount)
        .insert(u"roundoffAmount"_s, request.roundOffAmount)
        .insert(u"orderTime"_s, now.toUTC().toString(Qt::ISODateWithMs))
        .insert(u"orderType"_s, request.isDelivery ? u"DELIVERY"_s : u"DINE_IN"_s);
    return json;
}

} // namespace PlaceOrderRequest
