/*
 * Gives one demo customer a past by booking a fixed list of orders through the order ledger and
 * then rewriting their status, date and channel. The entry point first looks for the customer's
 * stored home, which doubles as the sign that the history exists. All bookings run inside one
 * grouped change, and the home is written last, after every order has gone through. An order whose
 * goods are missing or sold out is skipped, while a failed write ends the whole run with false.
 */
#include "portal/portal_demo_history.h"

#include "catalogue/product_sales.h"
#include "demo_store.h"
#include "envelope.h"
#include "orders/order_ledger.h"
#include "orders/order_sales.h"
#include "orders/stock_shortage.h"
#include "portal/portal_customer.h"

#include <QDateTime>
#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace PortalDemoHistoryDetail {

const QString demoCustomer = u"5"_s;
const QString demoDeliveryStaff = u"4"_s;

struct Line
{
    int productId;
    double quantity;
};

// The time of day is not read when daysAgo is 0, which is why such a row can carry an empty QTime.
struct PastOrder
{
    QString shopId;
    QList<Line> lines;
    QString paymentType;
    QString status; // as the ledger keeps it
    bool picked;    // taken on by the demo delivery staff
    int daysAgo;    // 0: two hours ago
    QTime at;
};

const QList<PastOrder> &pastOrders()
{
    static const QList<PastOrder> orders = {
        {u"2"_s, {{31, 2}, {32, 3}}, u"cash"_s, u"DELIVERED"_s, false, 75, QTime(18, 5)},
        {u"2"_s, {{38, 2}, {39, 1}}, u"cash"_s, u"DELIVERED"_s, false, 11, QTime(11, 15)},
        {u"1"_s, {{2, 2}, {11, 1}}, u"upi"_s, u"DELIVERED"_s, false, 6, QTime(14, 30)},
        {u"1"_s, {{24, 1}, {20, 1}}, u"upi"_s, u"PENDING"_s, false, 2, QTime(16, 20)},
        {u"1"_s, {{13, 1}}, u"card"_s, u"PENDING"_s, true, 0, QTime()},
    };
    return orders;
}

// True means carry on, also when the order was left out; false stops the caller's whole group.
bool bookPast(DemoStore &store, const QJsonObject &user, const PastOrder &past)
{
    const auto record = PortalCustomer::recordIn(store, user, past.shopId);
    if (!record)
        return false;
    QJsonArray lines;
    for (const Line &line : past.lines) {
        const auto product = store.get(u"products"_s, QString::number(line.productId));
        if (!product)
            return true; // a changed demo catalogue: leave the order out
        lines.append(QJsonObject{{u"id"_s, line.productId},
                                 {u"amount"_s, PortalCustomer::priceOf(*product)},
                                 {u"quantity"_s, line.quantity}});
    }
    // Goods the shop has run out of since: the order is left out, as the shop could not sell it.
    if (StockShortage::refusal(store, lines))
        return true;
    // The huge received amount is there for the booking only; the update below replaces it with
    // the order's grand total.
    const DevResponse answer = OrderLedger::place(store, past.shopId, demoCustomer, QString(),
                                                  {{u"product"_s, lines},
                                                   {u"customerId"_s, record->value(u"id")},
                                                   {u"paymentType"_s, past.paymentType},
                                                   {u"recievedAmount"_s, 1e9},
                                                   {u"orderType"_s, u"DELIVERY"_s}});
    const QString id = DemoStore::idText(answer.body.value(u"data").toObject().value(u"id"));
    if (answer.status != 201 || id.isEmpty())
        return false;
    // The date is counted back in shop time and stored in UTC. With daysAgo 11 and a shop date of
    // 20 March, the order falls on 9 March at 11:15 shop time.
    const QDateTime now = OrderSales::shopNow();
    const QDateTime when = past.daysAgo == 0
                               ? now.addSecs(-2 * 3600)
                               : QDateTime(now.date().addDays(-past.daysAgo), past.at,
                                           Qt::OffsetFromUTC, OrderSales::shopUtcOffsetSeconds);
    QJsonObject changes{
        {u"status"_s, past.status},
        {u"createdAt"_s, when.toUTC().toString(Qt::ISODateWithMs)},
        {u"channel"_s, u"PORTAL"_s},
        {u"recievedAmount"_s, answer.body.value(u"data").toObject().value(u"grandTotal")}};
    if (past.picked)
        changes.insert(u"deliveryBoyId"_s, demoDeliveryStaff);
    // The recount comes after the update, because it takes its products from the order as
    // rewritten.
    const std::optional<QJsonObject> dated = store.update(OrderLedger::collection, id, changes);
    return dated && ProductSales::recount(store, past.shopId, ProductSales::productsOf(*dated));
}

} // namespace PortalDemoHistoryDetail

using namespace PortalDemoHistoryDetail;

namespace PortalDemoHistory {

bool ensure(DemoStore &store)
{
    if (store.get(PortalCustomer::homes, demoCustomer))
        return true;
    // Without the customer or a home record nothing is written, so a later call looks again.
    const auto user = store.get(u"users"_s, demoCustomer);
    if (!user || user->value(u"role").toString() != u"CUSTOMER" ||
        !PortalCustomer::homeRecordOf(store, *user))
        return true;
    return store.changeTogether([&] {
        for (const PastOrder &past : pastOrders()) {
            if (!bookPast(store, *user, past))
                return false;
        }
        return store
            .insert(PortalCustomer::homes,
                    {{u"id"_s, demoCustomer}, {u"latitude"_s, 18.5155}, {u"longitude"_s, 73.8507}})
            .has_value();
    });
}

} // namespace PortalDemoHistory
