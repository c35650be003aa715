/*
 * Lists the delivery orders of a shop and lets a caller take one of them on. Both routes run the
 * same steps: RequestAuth::check, then ShopChoice::of, then the work on the chosen shop. The list
 * and pick share isDelivery, so they agree on which orders qualify. A pick records the holder and
 * the time but sends no new status; holder and status together decide how a later pick is
 * answered.
 */
#include "auth/request_auth.h"
#include "auth/shop_choice.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "orders/order_ledger.h"
#include "portal/portal_demo_history.h"
#include "routes/routes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace DeliveryRoutesDetail {

const QString deliveryBoy = QStringLiteral("DELIVERY_BOY");

// An order without an orderType reads as empty text and so is not a delivery.
bool isDelivery(const QJsonObject &order)
{
    return order.value(u"orderType").toString() == u"DELIVERY";
}

// The delivery orders of the shop, newest first, whoever picked them.
QJsonArray deliveryOrders(const DemoStore &store, const QString &shopId)
{
    // The filter keeps the order in which ordersOfShop returns the rows.
    QJsonArray rows;
    for (const QJsonValue &value : OrderLedger::ordersOfShop(store, shopId)) {
        if (isDelivery(value.toObject()))
            rows.append(OrderLedger::presented(store, value.toObject()));
    }
    return rows;
}

// Takes the order on for the signed-in member of the delivery staff. The picker is the token's
// user: a body naming someone else is refused. Picking an order one holds already answers it
// again, so a repeated request changes nothing.
DevResponse pick(DemoStore &store, const QString &shopId, const RequestAuth &auth,
                 const QString &orderId, const QJsonObject &body)
{
    const QString userId = auth.userId();
    const QString named = DemoStore::idText(body.value(u"deliveryBoyId"));
    // The body may leave the id out; an empty one passes, and the signed-in user is used.
    if (!named.isEmpty() && named != userId)
        return Envelope::error(403, QStringLiteral("Orders are picked up for oneself only"));
    const auto order = store.get(OrderLedger::collection, orderId);
    // An unknown id, an order of another shop and one that is not a delivery get the same answer,
    // so the caller can't tell them apart. `!order` must stay first, as the other tests
    // dereference it.
    if (!order || DemoStore::idText(order->value(u"shopId")) != shopId || !isDelivery(*order))
        return Envelope::error(404, QStringLiteral("Order not found"));
    const QString holder = DemoStore::idText(order->value(u"deliveryBoyId"));
    // Must come before the conflict test below, which would refuse any order that has a holder.
    // Nothing is written, so `pickedAt` keeps the time of the first pick.
    if (holder == userId && order->value(u"status").toString() == u"PENDING")
        return Envelope::ok(OrderLedger::presented(store, *order));
    // Refuses an order held by someone else, and any order no longer PENDING, even one the caller
    // holds.
    if (!holder.isEmpty() || order->value(u"status").toString() != u"PENDING")
        return Envelope::error(409, QStringLiteral("Order is not available for pickup"));
    const auto picked =
        store.update(OrderLedger::collection, orderId,
                     {{QStringLiteral("deliveryBoyId"), userId},
                      {QStringLiteral("pickedAt"),
                       QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}});
    // An empty result from update means nothing was stored, and the caller gets a 500 instead of a
    // false success.
    return picked ? Envelope::ok(OrderLedger::presented(store, *picked), QStringLiteral("Picked"))
                  : Envelope::error(500, QStringLiteral("The order could not be saved"));
}

void registerDeliveryRoutes(DevServer &server, DemoStore &store)
{
    server.addRoute(HttpMethod::Get, QStringLiteral("/pos/delivery-orders"),
                    [&store](const DevRequest &request) {
                        const auto auth = RequestAuth::check(request, store);
                        if (!auth)
                            return auth.failure();
                        const ShopChoice shop = ShopChoice::of(request, auth, store);
                        if (shop.failure)
                            return *shop.failure;
                        // The preparation runs for this role only and before the list is read, so
                        // that what it adds can appear in this same answer.
                        if (auth.user().value(u"role").toString() == deliveryBoy &&
                            !PortalDemoHistory::ensure(store))
                            return Envelope::error(
                                500, QStringLiteral("The orders could not be prepared"));
                        return Envelope::ok(deliveryOrders(store, shop.shopId));
                    });
    server.addRoute(HttpMethod::Post, QStringLiteral("/pos/delivery-orders/<id>/pick"),
                    [&store](const DevRequest &request) {
                        const auto auth = RequestAuth::check(request, store);
                        if (!auth)
                            return auth.failure();
                        const ShopChoice shop = ShopChoice::of(request, auth, store);
                        if (shop.failure)
                            return *shop.failure;
                        // The path names just the order; the shop comes from ShopChoice, and pick
                        // checks that the two belong together.
                        return pick(store, shop.shopId, auth, request.arg(QStringLiteral("id")),
                                    request.json());
                    });
}

} // namespace DeliveryRoutesDetail

// The qualified name is needed: without it this function would call itself.
void registerDeliveryRoutes(DevServer &server, DemoStore &store)
{
    DeliveryRoutesDetail::registerDeliveryRoutes(server, store);
}
