/*
 * Builds a fixed set of home deliveries in memory and saves them together with the debts they
 * cause. Each order's index alone decides its time, customer, goods and fate; the order starts as
 * a plain sale, is reset to a pending delivery and is then moved on by the order state machine.
 * Orders that still owe money are charged to their customers' running balances, and an advance can
 * pay part of them. Ledger entries, balances, orders and customer figures are then written as one
 * change, which needs the shop's products and customers to be there already.
 */
#include "orders/large_shop_deliveries.h"

#include "catalogue/large_shop_seed.h"
#include "customers/credit_ledger.h"
#include "customers/customer_book.h"
#include "customers/customer_figures.h"
#include "customers/large_shop_customers.h"
#include "demo_store.h"
#include "orders/ledger_payments.h"
#include "orders/order_ledger.h"
#include "validation/body_check.h"

#include <QHash>
#include <QJsonArray>

namespace LargeShopDeliveries {

namespace {

// Gives 2400 / 40 = 60 days. It also sets the spacing within a day: twelve opening hours over 40
// orders is one every 18 minutes, plus up to 36 seconds.
constexpr int perDay = 40;
constexpr int days = orderCount / perDay;
constexpr int pendingDays = 2;

enum class Fate { pending, delivered, cancelled, returned };

// The pending test comes first: index 2328 fits the cancelled pattern (2328 % 25 is 3), but lies
// in the last 80 orders and so stays pending. The other two patterns cannot meet, as their indexes
// leave 3 and 1 when divided by 5.
Fate fateOf(int index)
{
    if (index >= orderCount - pendingDays * perDay)
        return Fate::pending;
    if (index % 25 == 3)
        return Fate::cancelled;
    if (index % 40 == 11)
        return Fate::returned;
    return Fate::delivered;
}

// The delivery as booking left it (on its way, paid on booking, or to be paid on delivery with
// the whole bill owed) and then moved through the order's state machine by the shop's owner.
std::optional<QJsonObject> deliveryOf(int index, const LargeShopOrders::ShopRecords &records)
{
    // Through the shop's opening hours (09:00 to 21:00 in India) of the year's last 60 days.
    const QDateTime when =
        LargeShopOrders::openingOf(LargeShopOrders::dayCount - days + index / perDay)
            .addSecs(qint64(index % perDay) * 12 * 3600 / perDay + index % 37);
    // Steps through the customer book and wraps at its end, so the id stays within the seeded
    // range.
    const int customerId =
        LargeShopCustomers::firstCustomerId + (index * 71) % LargeShopCustomers::customerCount;
    // Continues the index after the year's sales, so the first delivery gets exactly the id that
    // ensure() looks for.
    QJsonObject order =
        LargeShopOrders::sale(LargeShopOrders::orderCount + index, when, customerId, records);
    // The sale comes back completed and taken away; it has to be pending before the state machine
    // can cancel or deliver it.
    order.insert(QStringLiteral("orderType"), QStringLiteral("DELIVERY"));
    order.insert(QStringLiteral("takeAway"), false);
    order.insert(QStringLiteral("status"), QStringLiteral("PENDING"));
    const Fate fate = fateOf(index);
    const OrderStates::Mover owner = LargeShopOrders::owner();
    switch (fate) {
    case Fate::pending:
        order.insert(QStringLiteral("paymentType"), QStringLiteral("cash"));
        order.insert(QStringLiteral("paymentStatus"), QStringLiteral("PARTIAL"));
        order.insert(QStringLiteral("dueAmount"), order.value(u"grandTotal"));
        order.insert(QStringLiteral("recievedAmount"), 0);
        return order;
    case Fate::cancelled:
        return OrderStates::moved(order, OrderStates::Move::cancel, owner, QString(),
                                  when.addSecs(3600));
    case Fate::delivered:
    case Fate::returned:
        break;
    }
    const std::optional<QJsonObject> delivered = OrderStates::moved(
        order, OrderStates::Move::deliver, owner, QString(), when.addSecs(2 * 3600));
    // Passes on a refused move as an empty result, which makes ensure() give up before it writes.
    if (!delivered || fate == Fate::delivered)
        return delivered;
    // Starts from the delivered copy, since an order has to be delivered before it can be taken
    // back. The return falls 22 hours after the delivery.
    return OrderStates::moved(*delivered, OrderStates::Move::takeBack, owner,
                              QStringLiteral("Damaged pack"), when.addDays(1));
}

// What the orders leave unpaid goes on their customers' ledgers, as booking puts it there, and
// an advance a customer holds pays it (orders/ledger_payments.h).
bool chargeDues(DemoStore &store, QJsonArray &orders)
{
    // The running balance matters when a customer has several unpaid orders: each charge has to
    // start from what the one before it left.
    QHash<QString, QJsonObject> customers; // by id, with the balance after the charges so far
    for (const QJsonValue &value :
         CustomerBook::ofShop(store, QString::number(LargeShopSeed::shopId)))
        customers.insert(DemoStore::idText(value.toObject().value(u"id")), value.toObject());
    QJsonArray entries;
    // Ids are counted up here because the entries are saved only at the end, so the store cannot
    // hand out the next one.
    qint64 nextId = store.nextId(CreditLedger::collection);
    for (qsizetype index = 0; index < orders.size(); ++index) {
        QJsonObject order = orders.at(index).toObject();
        if (order.value(u"dueAmount").toDouble() <= 0)
            continue;
        const auto found = customers.find(DemoStore::idText(order.value(u"customerId")));
        if (found == customers.end())
            return false;
        const double advance = CreditLedger::balanceOf(*found);
        const CreditLedger::Entry charge = OrderLedger::saleCharge(order);
        // An advance of 100 against a charge of 300 leaves -200. A result that BodyCheck::paise
        // refuses stops the whole seeding.
        const std::optional<double> after = BodyCheck::paise(advance - charge.amount);
        if (!after)
            return false;
        QJsonObject entry =
            CreditLedger::recordOf(*found, charge, *after, order.value(u"createdAt").toString());
        entry.insert(QStringLiteral("id"), nextId++);
        entries.append(entry);
        // QJsonObject hands out copies, so the changed account has to be put back into the
        // customer for the next charge to see it.
        QJsonObject account = found->value(u"creditAccount").toObject();
        account.insert(QStringLiteral("balance"), *after);
        found->insert(QStringLiteral("creditAccount"), account);
        // Done after the charge is recorded, so the entry carries the amount owed before the
        // advance was used. The order is a copy too, and goes back into the list only if something
        // was paid.
        if (advance > 0 && LedgerPayments::applyTo(order, advance) > 0)
            orders.replace(index, order);
    }
    return store.insertAll(CreditLedger::collection, entries) &&
           store.updateEach(CustomerBook::collection, [&](const QJsonObject &customer) {
               const QString id = DemoStore::idText(customer.value(u"id"));
               return DemoStore::idText(customer.value(u"shopId")) ==
                              QString::number(LargeShopSeed::shopId)
                          ? QJsonObject{{QStringLiteral("creditAccount"),
                                         customers.value(id).value(u"creditAccount")}}
                          : QJsonObject();
           });
}

} // namespace

bool ensure(DemoStore &store)
{
    // The first order stands for the whole set, which works because the set is saved as one
    // change.
    if (store.get(OrderLedger::collection, QString::number(firstOrderId)))
        return true;
    const LargeShopOrders::ShopRecords records = LargeShopOrders::shopRecords(store);
    // Picking a product takes a remainder by the number of products, so an empty list would divide
    // by zero.
    if (records.products.isEmpty() || records.customers.isEmpty())
        return false;
    QJsonArray orders;
    for (int index = 0; index < orderCount; ++index) {
        const std::optional<QJsonObject> order = deliveryOf(index, records);
        if (!order)
            return false;
        orders.append(*order);
    }
    // Charging comes first because it edits the orders that are saved next; the customer figures
    // come last because they are drawn from the saved books. A failed step skips the ones after
    // it.
    return store.changeTogether([&] {
        return chargeDues(store, orders) && store.insertAll(OrderLedger::collection, orders) &&
               CustomerFigures::settle(store, QString::number(LargeShopSeed::shopId));
    });
}

} // namespace LargeShopDeliveries
