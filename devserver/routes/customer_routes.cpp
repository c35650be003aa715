/*
 * Answers the HTTP requests for a shop's customers and their credit accounts. Routes are built in
 * layers: addCustomerRoute wraps addShopRoute, which registers with the server. On a request,
 * control passes through the sign-in check, the choice of shop and, for paths with an id, the
 * customer lookup; the first step that fails supplies the response and the handler does not run.
 * The handlers themselves mostly hand over to CustomerBook and CreditLedger. Their lambdas keep a
 * reference to the store, so it must outlive the registered routes.
 */
#include "auth/request_auth.h"
#include "auth/shop_choice.h"
#include "customers/credit_ledger.h"
#include "customers/customer_book.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "routes/routes.h"

#include <functional>

namespace CustomerRoutesDetail {

// The signed-in caller's shop, or the refusal to answer.
ShopChoice callerShop(const DevRequest &request, const DemoStore &store)
{
    const auto auth = RequestAuth::check(request, store);
    // On a failed sign-in the shopId is left empty beside the failure, so callers must test
    // failure before using shopId.
    if (!auth)
        return {{}, auth.failure()};
    return ShopChoice::of(request, auth, store);
}

using ShopHandler = std::function<DevResponse(const DevRequest &, const QString &shopId)>;
using CustomerHandler = std::function<DevResponse(const DevRequest &, const QJsonObject &)>;

// A route of the caller's shop.
void addShopRoute(DevServer &server, DemoStore &store, HttpMethod method, const QString &path,
                  ShopHandler handler)
{
    // The handler is captured by value because the parameter is gone once registration returns,
    // while the lambda runs later for each request.
    server.addRoute(method, path, [&store, handler](const DevRequest &request) {
        const ShopChoice shop = callerShop(request, store);
        if (shop.failure)
            return *shop.failure;
        return handler(request, shop.shopId);
    });
}

// A route of one customer of the caller's shop ("<id>"); 404 for any other.
void addCustomerRoute(DevServer &server, DemoStore &store, HttpMethod method, const QString &path,
                      CustomerHandler handler)
{
    addShopRoute(server, store, method, path,
                 [&store, handler](const DevRequest &request, const QString &shopId) {
                     // The lookup is repeated on every request and is given the caller's shopId,
                     // so handlers start from the record as found for that shop. The path must
                     // contain "<id>": a request for /customers/7 looks up "7".
                     const auto customer =
                         CustomerBook::find(store, shopId, request.arg(QStringLiteral("id")));
                     if (!customer)
                         return Envelope::error(404, QStringLiteral("Customer not found"));
                     return handler(request, *customer);
                 });
}

} // namespace CustomerRoutesDetail

void registerCustomerRoutes(DevServer &server, DemoStore &store)
{
    using namespace CustomerRoutesDetail;
    addShopRoute(server, store, HttpMethod::Get, QStringLiteral("/customers"),
                 [&store](const DevRequest &request, const QString &shopId) {
                     return CustomerBook::list(store, shopId, request);
                 });
    addShopRoute(server, store, HttpMethod::Post, QStringLiteral("/customers"),
                 [&store](const DevRequest &request, const QString &shopId) {
                     // The text passed with the request names the shop, for example "shop 12" for
                     // shopId "12". The credit transaction route below builds its text in the same
                     // form.
                     return CustomerBook::create(
                         store, shopId,
                         IdempotencyKey::of(request, QStringLiteral("shop ") + shopId),
                         request.json());
                 });
    // This path also fits the "/customers/<id>" pattern registered further down, with "stats" in
    // place of the id. Keep it ahead of that route unless the server is known to prefer fixed
    // paths.
    addShopRoute(server, store, HttpMethod::Get, QStringLiteral("/customers/stats"),
                 [&store](const DevRequest &, const QString &shopId) {
                     // ofShop gets no request, unlike list above, so query parameters cannot
                     // change these figures.
                     return Envelope::ok(CustomerBook::stats(CustomerBook::ofShop(store, shopId)));
                 });
    addShopRoute(
        server, store, HttpMethod::Get, QStringLiteral("/customers/credit-account/dashboard"),
        [&store](const DevRequest &, const QString &shopId) {
            return Envelope::ok(CreditLedger::dashboard(CustomerBook::ofShop(store, shopId)));
        });
    addCustomerRoute(server, store, HttpMethod::Get, QStringLiteral("/customers/<id>"),
                     [&store](const DevRequest &, const QJsonObject &customer) {
                         return Envelope::ok(CustomerBook::details(store, customer));
                     });
    addCustomerRoute(server, store, HttpMethod::Patch, QStringLiteral("/customers/<id>"),
                     [&store](const DevRequest &request, const QJsonObject &customer) {
                         return CustomerBook::update(store, customer, request.json());
                     });
    addCustomerRoute(
        server, store, HttpMethod::Delete, QStringLiteral("/customers/<id>"),
        [&store](const DevRequest &, const QJsonObject &customer) {
            // The refusal must be tested before remove(), since a refused customer has to stay in
            // the store. A value here is a complete response and is returned as it stands.
            if (const auto refused = CustomerBook::refusedRemoval(store, customer))
                return *refused;
            // The id comes from the record that was found, turned into text by idText, rather than
            // from the URL.
            if (!store.remove(CustomerBook::collection, DemoStore::idText(customer.value(u"id"))))
                return Envelope::error(500, QStringLiteral("The customer could not be deleted"));
            return Envelope::ok(QJsonValue::Null, QStringLiteral("Customer deleted"));
        });
    addCustomerRoute(server, store, HttpMethod::Get,
                     QStringLiteral("/customers/<id>/credit-account/transactions"),
                     [&store](const DevRequest &request, const QJsonObject &customer) {
                         return CreditLedger::page(store, customer, request);
                     });
    addCustomerRoute(
        server, store, HttpMethod::Post,
        QStringLiteral("/customers/<id>/credit-account/transaction"),
        [&store](const DevRequest &request, const QJsonObject &customer) {
            // A customer handler is not given the shopId, so the shop is read from the customer
            // record, which was looked up under the caller's shop.
            return CreditLedger::post(
                store, customer,
                IdempotencyKey::of(request, QStringLiteral("shop ") +
                                                DemoStore::idText(customer.value(u"shopId"))),
                request.json());
        });
}
