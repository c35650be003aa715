/*
 * Maps the /stock-transfers calls to TransferBook, which does the actual work on the store. Each
 * route goes through addShopRoute, which checks the session and the shop before the handler runs
 * and hands it the shop's id. The four status changes share one handler shape, made by
 * addStepRoute, and differ only in the last part of the path and the step passed on. The store is
 * captured by reference and has to outlive the routes.
 */
#include "auth/request_auth.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "routes/routes.h"
#include "transfers/transfer_book.h"

#include <functional>

namespace StockTransferRoutesDetail {

using ShopHandler =
    std::function<DevResponse(const DevRequest &, const RequestAuth &, const QString &shopId)>;

// A route of the shop named by the request's shop header, which every transfer call needs.
void addShopRoute(DevServer &server, DemoStore &store, HttpMethod method, const QString &path,
                  ShopHandler handler)
{
    // The handler is copied into the route because the parameter is gone once this function
    // returns, long before a request arrives. It runs only after the check has succeeded, so it
    // can rely on a user and a shop id.
    server.addRoute(method, path, [&store, handler](const DevRequest &request) {
        const auto auth = RequestAuth::check(request, store, RequestAuth::ShopScope::required);
        if (!auth)
            return auth.failure();
        return handler(request, auth, auth.shopId());
    });
}

TransferBook::Scope scopeOf(const DevRequest &request, const QString &shopId)
{
    // Only the exact value "incoming" sets the flag. A missing direction, "outgoing" or any other
    // text gives false and is not refused.
    return {shopId, request.queryValue(QStringLiteral("direction")) == u"incoming"};
}

void addStepRoute(DevServer &server, DemoStore &store, const QString &action,
                  TransferBook::Step step)
{
    // The action completes the path: "approve" gives "/stock-transfers/<id>/approve". The step is
    // captured by value, since it too is a parameter that ends with this call.
    addShopRoute(
        server, store, HttpMethod::Patch, QStringLiteral("/stock-transfers/<id>/") + action,
        [&store, step](const DevRequest &request, const RequestAuth &auth, const QString &shopId) {
            return TransferBook::move(store, auth.user(), shopId, request.arg(QStringLiteral("id")),
                                      step);
        });
}

} // namespace StockTransferRoutesDetail

void registerStockTransferRoutes(DevServer &server, DemoStore &store)
{
    using namespace StockTransferRoutesDetail;
    addShopRoute(server, store, HttpMethod::Get, QStringLiteral("/stock-transfers"),
                 [&store](const DevRequest &request, const RequestAuth &, const QString &shopId) {
                     return TransferBook::list(store, scopeOf(request, shopId), request);
                 });
    addShopRoute(server, store, HttpMethod::Get, QStringLiteral("/stock-transfers/stats"),
                 [&store](const DevRequest &request, const RequestAuth &, const QString &shopId) {
                     // The figures come back as plain data and are wrapped here, while the other
                     // calls of the book return a finished response.
                     return Envelope::ok(TransferBook::stats(store, scopeOf(request, shopId)));
                 });
    addShopRoute(server, store, HttpMethod::Get, QStringLiteral("/stock-transfers/<id>"),
                 [&store](const DevRequest &request, const RequestAuth &, const QString &shopId) {
                     return TransferBook::read(store, shopId, request.arg(QStringLiteral("id")));
                 });
    addShopRoute(
        server, store, HttpMethod::Post, QStringLiteral("/stock-transfers"),
        [&store](const DevRequest &request, const RequestAuth &auth, const QString &shopId) {
            // The shop id is part of the text given with the key, "shop 3" for shop 3, so the key
            // is taken in the context of that shop.
            return TransferBook::create(
                store, auth.user(), shopId,
                IdempotencyKey::of(request, QStringLiteral("shop ") + shopId), request.json());
        });
    addStepRoute(server, store, QStringLiteral("approve"), TransferBook::Step::approve);
    addStepRoute(server, store, QStringLiteral("dispatch"), TransferBook::Step::dispatch);
    addStepRoute(server, store, QStringLiteral("receive"), TransferBook::Step::receive);
    addStepRoute(server, store, QStringLiteral("cancel"), TransferBook::Step::cancel);
}
