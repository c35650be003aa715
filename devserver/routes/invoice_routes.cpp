/*
 * Serves the invoices of a shop and takes returns of its orders. The three GET routes share
 * addShopPathRoute, which checks the caller and the shop in the path before the handler runs, so
 * the handlers can rely on the shop id they are given. The return route has no shop in its path
 * and gets it from ShopChoice::of. A single invoice and a return both find their record through
 * orderOfShop: an invoice is looked up here as an order, by the order's id.
 */
#include "auth/request_auth.h"
#include "auth/shop_choice.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "orders/invoice_book.h"
#include "orders/order_ledger.h"
#include "routes/routes.h"

#include <functional>

namespace InvoiceRoutesDetail {

using ShopHandler = std::function<DevResponse(const DevRequest &, const QString &shopId)>;

// A route of the shop named in its path ("<shopId>"), for a caller who may work in it.
void addShopPathRoute(DevServer &server, DemoStore &store, HttpMethod method, const QString &path,
                      ShopHandler handler)
{
    // The handler is copied into the route because the parameter is gone once this function
    // returns. The store is held by reference and must outlive the routes.
    server.addRoute(method, path, [&store, handler](const DevRequest &request) {
        const auto auth = RequestAuth::check(request, store);
        if (!auth)
            return auth.failure();
        // Read by name, so a path passed to this function must contain "<shopId>".
        const QString shopId = request.arg(QStringLiteral("shopId"));
        for (const QJsonValue &shop : RequestAuth::shopsOf(store, auth.user())) {
            if (DemoStore::idText(shop.toObject().value(u"id")) == shopId)
                return handler(request, shopId);
        }
        // Reached for a shop that doesn't exist as well as for one the caller may not enter; both
        // get 403.
        return Envelope::error(403, QStringLiteral("No access to this shop"));
    });
}

// Treats an order of another shop like a missing one, so an id from elsewhere ends in a 404 and
// not in foreign data.
std::optional<QJsonObject> orderOfShop(const DemoStore &store, const QString &shopId,
                                       const QString &id)
{
    const auto order = store.get(OrderLedger::collection, id);
    if (!order || DemoStore::idText(order->value(u"shopId")) != shopId)
        return std::nullopt;
    return order;
}

} // namespace InvoiceRoutesDetail

void registerInvoiceRoutes(DevServer &server, DemoStore &store)
{
    using namespace InvoiceRoutesDetail;
    addShopPathRoute(server, store, HttpMethod::Get, QStringLiteral("/invoices/<shopId>"),
                     [&store](const DevRequest &request, const QString &shopId) {
                         return InvoiceBook::page(store, shopId, request);
                     });
    // "/invoices/5/stats" also fits the "<id>" pattern below, with "stats" as the id; this route
    // is registered ahead of it.
    addShopPathRoute(server, store, HttpMethod::Get, QStringLiteral("/invoices/<shopId>/stats"),
                     [&store](const DevRequest &, const QString &shopId) {
                         return Envelope::ok(InvoiceBook::stats(store, shopId));
                     });
    addShopPathRoute(server, store, HttpMethod::Get, QStringLiteral("/invoices/<shopId>/<id>"),
                     [&store](const DevRequest &request, const QString &shopId) {
                         const auto order =
                             orderOfShop(store, shopId, request.arg(QStringLiteral("id")));
                         return order ? Envelope::ok(InvoiceBook::presented(store, *order))
                                      : Envelope::error(404, QStringLiteral("Invoice not found"));
                     });
    // The path carries only the order id, so addShopPathRoute can't be used and the checks are
    // made here.
    server.addRoute(HttpMethod::Post, QStringLiteral("/orders/<id>/returns"),
                    [&store](const DevRequest &request) {
                        const auto auth = RequestAuth::check(request, store);
                        if (!auth)
                            return auth.failure();
                        const ShopChoice shop = ShopChoice::of(request, auth, store);
                        if (shop.failure)
                            return *shop.failure;
                        const auto order =
                            orderOfShop(store, shop.shopId, request.arg(QStringLiteral("id")));
                        if (!order)
                            return Envelope::error(404, QStringLiteral("Order not found"));
                        // The caller's id and role come from the checked sign-in, not from the
                        // request body.
                        return InvoiceBook::returnOrder(
                            store, *order, {auth.userId(), auth.user().value(u"role").toString()},
                            request.json());
                    });
}
