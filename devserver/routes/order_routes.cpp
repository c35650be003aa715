/*
 * Takes, lists, sums up and moves the orders of one shop over HTTP. Each handler resolves the
 * caller and their shop through callerOf and returns a refusal from it unchanged. The list and the
 * stats run the same filter, so equal query values cover the same orders in both. Single orders
 * are looked up through orderOfShop, which treats another shop's order as missing. Placing and
 * moving are left to OrderLedger and OrderStates. The handlers hold the store by reference, so it
 * must outlive the routes.
 */
#include "auth/request_auth.h"
#include "auth/shop_choice.h"
#include "demo_store.h"
#include "dev_server.h"
#include "envelope.h"
#include "orders/order_ledger.h"
#include "orders/order_sales.h"
#include "orders/order_states.h"
#include "routes/routes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

namespace OrderRoutesDetail {

// The signed-in caller's shop, or the refusal to answer.
struct Caller
{
    QString shopId;
    QString userId;
    // Test this before using the ids: when the sign-in check fails, both of them are empty.
    std::optional<DevResponse> failure;
};

// The sign-in check comes first because the shop choice needs its result. A refused shop choice
// also ends up in `failure`, so handlers have one member to test for both cases.
Caller callerOf(const DevRequest &request, const DemoStore &store)
{
    const auto auth = RequestAuth::check(request, store);
    if (!auth)
        return {{}, {}, auth.failure()};
    const ShopChoice shop = ShopChoice::of(request, auth, store);
    return {shop.shopId, auth.userId(), shop.failure};
}

// A value that is not a JSON string reads as empty text, so it does not match a search with text
// in it.
bool contains(const QJsonValue &value, const QString &search)
{
    return value.toString().contains(search, Qt::CaseInsensitive);
}

// Orders of the shop matching "type", "status" and "search" (invoice number, customer name or
// phone), newest first, as stored: a page presents only its own rows, since looking up an
// order's customer for each of a large shop's orders took seconds a page.
QList<QJsonObject> matchingOrders(const DemoStore &store, const QString &shopId,
                                  const DevRequest &request)
{
    // Only the request's side is upper-cased and the comparison below is exact, so "pending" finds
    // orders stored as "PENDING", and stored values must be in upper case to be found.
    const QString type = request.queryValue(QStringLiteral("type")).toUpper();
    const QString status = request.queryValue(QStringLiteral("status")).toUpper();
    const QString search = request.queryValue(QStringLiteral("search")).trimmed();
    // The phone map is built only when there is something to search for; a plain list skips that
    // work.
    const QHash<QString, QString> phones =
        search.isEmpty() ? QHash<QString, QString>() : OrderLedger::customerPhones(store, shopId);
    QList<QJsonObject> rows;
    // Rows are appended in the order ordersOfShop hands them over; nothing here sorts, so the
    // newest-first order rests on that call.
    for (const QJsonValue &value : OrderLedger::ordersOfShop(store, shopId)) {
        const QJsonObject order = value.toObject();
        if (!type.isEmpty() && order.value(u"orderType").toString() != type)
            continue;
        if (!status.isEmpty() && order.value(u"status").toString() != status)
            continue;
        // An order is dropped only when all three fields miss. A customer without an entry in the
        // map gives empty text, which cannot contain the non-empty search.
        if (!search.isEmpty() && !contains(order.value(u"invoiceNumber"), search) &&
            !contains(order.value(u"customerName"), search) &&
            !phones.value(DemoStore::idText(order.value(u"customerId")))
                 .contains(search, Qt::CaseInsensitive))
            continue;
        rows.append(order);
    }
    return rows;
}

// The request's page of the orders, each presented.
DevResponse presentedPage(const DemoStore &store, const QList<QJsonObject> &orders,
                          const DevRequest &request)
{
    const int limit = Envelope::pageLimit(request);
    const int page = Envelope::pageNumber(request);
    QJsonArray pageRows;
    // Widened before multiplying, so a large page number does not overflow int. With a limit of
    // 20, page 3 starts at index 40; of 45 orders it presents 40 to 44. A page past the end has no
    // rows, but the total is still reported.
    const qsizetype first = qsizetype(page - 1) * limit;
    for (qsizetype index = first; index < orders.size() && index < first + limit; ++index)
        pageRows.append(OrderLedger::presented(store, orders.at(index)));
    return Envelope::pageOf(pageRows, orders.size(), page, limit);
}

// Counts what the caller's filter left: a request with status "DELIVERED" gets 0 pending.
QJsonObject orderStats(const QList<QJsonObject> &orders)
{
    int pending = 0;
    double value = 0;
    for (const QJsonObject &order : orders) {
        pending += order.value(u"status").toString() == u"PENDING" ? 1 : 0;
        value += OrderSales::revenueOf(order);
    }
    // The sum is rounded once, at the end, to two decimals: 175.256 becomes 17525.6, then 17526,
    // then 175.26. Rounding each order instead could add up to a different total.
    return {{QStringLiteral("totalOrder"), orders.size()},
            {QStringLiteral("pending"), pending},
            {QStringLiteral("orderValue"), std::round(value * 100) / 100}};
}

// An unknown id and an order of another shop both give nullopt, so callers answer the same 404 and
// do not reveal that the order exists elsewhere.
std::optional<QJsonObject> orderOfShop(const DemoStore &store, const QString &shopId,
                                       const QString &id)
{
    const auto order = store.get(OrderLedger::collection, id);
    if (!order || DemoStore::idText(order->value(u"shopId")) != shopId)
        return std::nullopt;
    return order;
}

void registerOrderRoutes(DevServer &server, DemoStore &store)
{
    server.addRoute(HttpMethod::Post, QStringLiteral("/orders"),
                    [&store](const DevRequest &request) {
                        const Caller caller = callerOf(request, store);
                        if (caller.failure)
                            return *caller.failure;
                        // The key carries the shop id, and place gets it together with the body.
                        // What a repeated request leads to is decided there; its answer is
                        // returned as it is.
                        return OrderLedger::place(
                            store, caller.shopId, caller.userId,
                            IdempotencyKey::of(request, QStringLiteral("shop ") + caller.shopId,
                                               std::nullopt, {QStringLiteral("orderTime")}),
                            request.json());
                    });
    server.addRoute(
        HttpMethod::Get, QStringLiteral("/orders"), [&store](const DevRequest &request) {
            const Caller caller = callerOf(request, store);
            if (caller.failure)
                return *caller.failure;
            return presentedPage(store, matchingOrders(store, caller.shopId, request), request);
        });
    // This path also has the shape of "/orders/<id>" with "stats" as the id. Keep it registered
    // ahead of that route unless addRoute is known not to depend on order.
    server.addRoute(
        HttpMethod::Get, QStringLiteral("/orders/stats"), [&store](const DevRequest &request) {
            const Caller caller = callerOf(request, store);
            if (caller.failure)
                return *caller.failure;
            return Envelope::ok(orderStats(matchingOrders(store, caller.shopId, request)));
        });
    server.addRoute(
        HttpMethod::Get, QStringLiteral("/orders/<id>"), [&store](const DevRequest &request) {
            const Caller caller = callerOf(request, store);
            if (caller.failure)
                return *caller.failure;
            const auto order = orderOfShop(store, caller.shopId, request.arg(QStringLiteral("id")));
            return order ? Envelope::ok(OrderLedger::presented(store, *order))
                         : Envelope::error(404, QStringLiteral("Order not found"));
        });
    server.addRoute(
        HttpMethod::Patch, QStringLiteral("/orders/<id>/status"),
        [&store](const DevRequest &request) {
            // Caller has no role, and the move below needs one, so the sign-in result is fetched
            // here as well as inside callerOf.
            const auto auth = RequestAuth::check(request, store);
            if (!auth)
                return auth.failure();
            const Caller caller = callerOf(request, store);
            if (caller.failure)
                return *caller.failure;
            const auto order = orderOfShop(store, caller.shopId, request.arg(QStringLiteral("id")));
            if (!order)
                return Envelope::error(404, QStringLiteral("Order not found"));
            // The accepted words are "delivered" and "cancel", in any letter case. A missing or
            // non-text status becomes empty text and is refused as unknown.
            const QString wanted = request.json().value(u"status").toString().toLower();
            if (wanted != u"delivered" && wanted != u"cancel")
                return Envelope::validationFailed(
                    {{QStringLiteral("status"), QStringLiteral("Unknown status")}});
            // Filled by move when it turns the change down, and returned only when no moved order
            // came back.
            DevResponse refused;
            const auto moved = OrderStates::move(
                store, *order,
                wanted == u"delivered" ? OrderStates::Move::deliver : OrderStates::Move::cancel,
                {auth.userId(), auth.user().value(u"role").toString()}, {}, &refused);
            return moved ? Envelope::ok(OrderLedger::presented(store, moved->order)) : refused;
        });
}

} // namespace OrderRoutesDetail

void registerOrderRoutes(DevServer &server, DemoStore &store)
{
    // The qualified name matters: this function has the same name and parameters, so an
    // unqualified call would call itself without end.
    OrderRoutesDetail::registerOrderRoutes(server, store);
}
