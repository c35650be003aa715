/*
 * Connects the customer portal's paths to CustomerPortal. Each handler is wrapped by forCustomer,
 * which checks the sign-in, makes sure the portal's demo history is there, and only then passes
 * the request and the user's record on. The inner handlers therefore contain no checks of their
 * own for either. They hold the store by reference, so it must outlive the routes.
 */
#include "auth/request_auth.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "portal/customer_portal.h"
#include "portal/portal_demo_history.h"
#include "routes/routes.h"

#include <functional>

namespace PortalRoutesDetail {

using Answer = std::function<DevResponse(const DevRequest &, const QJsonObject &user)>;

// Signed-in customers only (the role table). The customer is the token's user: a "customerId" the
// request sends is not looked at.
std::function<DevResponse(const DevRequest &)> forCustomer(DemoStore &store, Answer answer)
{
    // The answer is moved into the returned handler, which owns it from then on; the wrapped
    // lambda at each call site is a temporary.
    return [&store, answer = std::move(answer)](const DevRequest &request) {
        const auto auth = RequestAuth::check(request, store, RequestAuth::ShopScope::ignore);
        if (!auth)
            return auth.failure();
        // Runs on each request and before the answer, so no portal reply is built from a store
        // whose history could not be prepared.
        if (!PortalDemoHistory::ensure(store))
            return Envelope::error(500, QStringLiteral("The portal could not be prepared"));
        return answer(request, auth.user());
    };
}

void registerPortalRoutes(DevServer &server, DemoStore &store)
{
    server.addRoute(HttpMethod::Get, QStringLiteral("/customer-portal/dashboard"),
                    forCustomer(store, [&store](const DevRequest &, const QJsonObject &user) {
                        return Envelope::ok(CustomerPortal::dashboardOf(store, user));
                    }));
    server.addRoute(HttpMethod::Get, QStringLiteral("/customer-portal/orders"),
                    forCustomer(store, [&store](const DevRequest &, const QJsonObject &user) {
                        return Envelope::ok(CustomerPortal::ordersOf(store, user));
                    }));
    server.addRoute(
        HttpMethod::Get, QStringLiteral("/customer-portal/shops"),
        forCustomer(store, [&store](const DevRequest &request, const QJsonObject &user) {
            return Envelope::ok(CustomerPortal::shopsFor(
                store, user, request.queryValue(QStringLiteral("filter"))));
        }));
    // The user is left unnamed because only the shop id from the path goes into the lookup. An
    // empty result becomes the 404.
    server.addRoute(HttpMethod::Get, QStringLiteral("/customer-portal/shops/<id>/products"),
                    forCustomer(store, [&store](const DevRequest &request, const QJsonObject &) {
                        const auto products =
                            CustomerPortal::productsOf(store, request.arg(QStringLiteral("id")));
                        return products ? Envelope::ok(*products)
                                        : Envelope::error(404, QStringLiteral("Shop not found"));
                    }));
    server.addRoute(HttpMethod::Get, QStringLiteral("/customer-portal/profile"),
                    forCustomer(store, [&store](const DevRequest &, const QJsonObject &user) {
                        return Envelope::ok(CustomerPortal::profileOf(store, user));
                    }));
    // Unlike the reads above, checkout builds the whole response itself, so its result is not
    // wrapped in Envelope::ok.
    server.addRoute(
        HttpMethod::Post, QStringLiteral("/customer-portal/checkout"),
        forCustomer(store, [&store](const DevRequest &request, const QJsonObject &user) {
            return CustomerPortal::checkout(store, user, IdempotencyKey::of(request),
                                            request.json());
        }));
}

} // namespace PortalRoutesDetail

void registerPortalRoutes(DevServer &server, DemoStore &store)
{
    // Needs the namespace in front: without it this function would call itself.
    PortalRoutesDetail::registerPortalRoutes(server, store);
}
