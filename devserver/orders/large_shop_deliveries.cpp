#include "orders/large_shop_deliveries.h"

#include "customers/large_shop_customers.h"
#include "demo_store.h"
#include "orders/order_ledger.h"

#include <QJsonArray>

namespace LargeShopDeliveries {

namespace {

constexpr int perDay = 40;
constexpr int days = orderCount / perDay;
constexpr int pendingDays = 2;

QString statusOf(int index)
{
    if (index >= orderCount - pendingDays * perDay)
        return QStringLiteral("PENDING");
    if (index % 25 == 3)
        return QStringLiteral("CANCELLED");
    if (index % 40 == 11)
        return QStringLiteral("RETURNED");
    return QStringLiteral("DELIVERED");
}

QJsonObject deliveryOf(int index, const LargeShopOrders::ShopRecords &records)
{
    // Through the shop's opening hours (09:00 to 21:00 in India) of the year's last 60 days.
    const QDateTime when =
        LargeShopOrders::openingOf(LargeShopOrders::dayCount - days + index / perDay)
            .addSecs(qint64(index % perDay) * 12 * 3600 / perDay + index % 37);
    const int customerId =
        LargeShopCustomers::firstCustomerId + (index * 71) % LargeShopCustomers::customerCount;
    QJsonObject order =
        LargeShopOrders::sale(LargeShopOrders::orderCount + index, when, customerId, records);
    const QString status = statusOf(index);
    order.insert(QStringLiteral("orderType"), QStringLiteral("DELIVERY"));
    order.insert(QStringLiteral("takeAway"), false);
    order.insert(QStringLiteral("status"), status);
    if (status == u"PENDING") {
        order.insert(QStringLiteral("paymentType"), QStringLiteral("cash"));
        order.insert(QStringLiteral("paymentStatus"), QStringLiteral("PENDING"));
        order.insert(QStringLiteral("dueAmount"), order.value(u"grandTotal"));
        order.insert(QStringLiteral("recievedAmount"), 0);
    }
    return order;
}

} // namespace

bool ensure(DemoStore &store)
{
    if (store.get(OrderLedger::collection, QString::number(firstOrderId)))
        return true;
    const LargeShopOrders::ShopRecords records = LargeShopOrders::shopRecords(store);
    if (records.products.isEmpty() || records.customers.isEmpty())
        return false;
    QJsonArray orders;
    for (int index = 0; index < orderCount; ++index)
        orders.append(deliveryOf(index, records));
    return store.insertAll(OrderLedger::collection, orders);
}

} // namespace LargeShopDeliveries
