/*
 * Binds the supplier and purchase-order endpoints to SupplierBook and PurchaseOrderBook, which
 * work on the DemoStore. Two helpers put the shared steps in front of the handlers: addShopRoute
 * checks the caller and settles the shop, and addRecordRoute builds on it to load the record the
 * path names. A handler therefore runs only once those steps have passed, and is given a shop id
 * or a record. The route lambdas that use the store hold it by reference, so it must outlive the
 * routes.
 */
#include "auth/request_auth.h"
#include "auth/shop_choice.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "keys/idempotency_keys.h"
#include "purchasing/purchase_order_book.h"
#include "purchasing/supplier_book.h"
#include "routes/routes.h"

#include <functional>

namespace PurchaseRoutesDetail {

using ShopHandler = std::function<DevResponse(const DevRequest &, const QString &shopId)>;
using RecordHandler = std::function<DevResponse(const DevRequest &, const QJsonObject &)>;
using Finder = std::function<std::optional<QJsonObject>(const DemoStore &, const QString &shopId,
                                                        const QString &id)>;

// A route of the signed-in caller's shop.
void addShopRoute(DevServer &server, DemoStore &store, HttpMethod method, const QString &path,
                  ShopHandler handler)
{
    // The handler is copied into the lambda because it is called long after this function has
    // returned; the store is only referred to.
    server.addRoute(method, path, [&store, handler](const DevRequest &request) {
        const auto auth = RequestAuth::check(request, store);
        if (!auth)
            return auth.failure();
        // The choice of shop needs the caller's auth, so it comes second, and a failure of either
        // step is the answer as it stands.
        const ShopChoice shop = ShopChoice::of(request, auth, store);
        if (shop.failure)
            return *shop.failure;
        return handler(request, shop.shopId);
    });
}

// A route of one record ("<id>") of the caller's shop; 404 with `notFound` for any other.
void addRecordRoute(DevServer &server, DemoStore &store, HttpMethod method, const QString &path,
                    Finder find, QString notFound, RecordHandler handler)
{
    addShopRoute(
        server, store, method, path,
        [&store, find, notFound, handler](const DevRequest &request, const QString &shopId) {
            // The finder is given the shop as well as the id, so that it can keep a caller from
            // reaching another shop's record by its id.
            const auto record = find(store, shopId, request.arg(QStringLiteral("id")));
            if (!record)
                return Envelope::error(404, notFound);
            // The handler works on the copy the finder returned; a change reaches the store only
            // through a call that is given the store.
            return handler(request, *record);
        });
}

void registerSupplierRoutes(DevServer &server, DemoStore &store)
{
    const QString notFound = QStringLiteral("Supplier not found");
    addShopRoute(server, store, HttpMethod::Get, QStringLiteral("/suppliers"),
                 [&store](const DevRequest &request, const QString &shopId) {
                     return SupplierBook::list(store, shopId, request);
                 });
    addShopRoute(server, store, HttpMethod::Post, QStringLiteral("/suppliers"),
                 [&store](const DevRequest &request, const QString &shopId) {
                     return SupplierBook::create(store, shopId, request.json());
                 });
    // The find function itself is handed over as the Finder, so GET, PATCH and DELETE agree on
    // which suppliers exist for the caller.
    addRecordRoute(server, store, HttpMethod::Get, QStringLiteral("/suppliers/<id>"),
                   SupplierBook::find, notFound,
                   [&store](const DevRequest &, const QJsonObject &supplier) {
                       return Envelope::ok(SupplierBook::details(store, supplier));
                   });
    addRecordRoute(server, store, HttpMethod::Patch, QStringLiteral("/suppliers/<id>"),
                   SupplierBook::find, notFound,
                   [&store](const DevRequest &request, const QJsonObject &supplier) {
                       return SupplierBook::update(store, supplier, request.json());
                   });
    addRecordRoute(
        server, store, HttpMethod::Delete, QStringLiteral("/suppliers/<id>"), SupplierBook::find,
        notFound, [&store](const DevRequest &, const QJsonObject &supplier) {
            // The record was found a moment ago, so a failed removal is answered as a server error
            // (500) and not as a 404.
            if (!store.remove(SupplierBook::collection, DemoStore::idText(supplier.value(u"id"))))
                return Envelope::error(500, QStringLiteral("The supplier could not be deleted"));
            return Envelope::ok(QJsonValue::Null, QStringLiteral("Supplier deleted"));
        });
}

void registerPurchaseOrderRoutes(DevServer &server, DemoStore &store)
{
    const QString notFound = QStringLiteral("Purchase order not found");
    addShopRoute(server, store, HttpMethod::Get, QStringLiteral("/purchase-orders"),
                 [&store](const DevRequest &request, const QString &shopId) {
                     return PurchaseOrderBook::list(store, shopId, request);
                 });
    addShopRoute(server, store, HttpMethod::Post, QStringLiteral("/purchase-orders"),
                 [&store](const DevRequest &request, const QString &shopId) {
                     // The key is built from the request, a scope naming the shop and the body's
                     // trimmed syncId: shop 7 with " a1 " passes "shop 7" and "a1". The scope
                     // keeps equal sync ids of two shops apart. A body without a syncId passes an
                     // empty text.
                     return PurchaseOrderBook::create(
                         store, shopId,
                         IdempotencyKey::of(request, QStringLiteral("shop ") + shopId,
                                            request.json().value(u"syncId").toString().trimmed()),
                         request.json());
                 });
    // "stats" stands where "/purchase-orders/<id>" has its id, so the two paths overlap; this one
    // is registered first.
    addShopRoute(server, store, HttpMethod::Get, QStringLiteral("/purchase-orders/stats"),
                 [&store](const DevRequest &, const QString &shopId) {
                     return Envelope::ok(PurchaseOrderBook::stats(store, shopId));
                 });
    addRecordRoute(server, store, HttpMethod::Get, QStringLiteral("/purchase-orders/<id>"),
                   PurchaseOrderBook::find, notFound,
                   [](const DevRequest &, const QJsonObject &order) {
                       // Presenting an order needs nothing but the order, so this handler does not
                       // capture the store.
                       return Envelope::ok(PurchaseOrderBook::presented(order));
                   });
    addRecordRoute(server, store, HttpMethod::Post, QStringLiteral("/purchase-orders/<id>/receive"),
                   PurchaseOrderBook::find, notFound,
                   [&store](const DevRequest &request, const QJsonObject &order) {
                       // Unlike create, the key here is taken from the request alone, with no shop
                       // scope or syncId passed along.
                       return PurchaseOrderBook::receive(store, order, IdempotencyKey::of(request),
                                                         request.json());
                   });
    addRecordRoute(server, store, HttpMethod::Post, QStringLiteral("/purchase-orders/<id>/cancel"),
                   PurchaseOrderBook::find, notFound,
                   [&store](const DevRequest &, const QJsonObject &order) {
                       // Cancelling depends on the order only; a body sent with the request is not
                       // read.
                       return PurchaseOrderBook::cancel(store, order);
                   });
}

} // namespace PurchaseRoutesDetail

void registerPurchaseRoutes(DevServer &server, DemoStore &store)
{
    PurchaseRoutesDetail::registerSupplierRoutes(server, store);
    PurchaseRoutesDetail::registerPurchaseOrderRoutes(server, store);
}
