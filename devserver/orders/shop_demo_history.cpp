/*
 * Fills the demo shops with invented past trade by driving the ordinary order, payment and state
 * code and then re-dating what it wrote. ensure() lends stock, runs Trade::day() from the oldest
 * day to today for each shop, takes the loan back and rebuilds the figures, all in one grouped
 * change. Inside Trade, a step notes the ledger's length, makes its booking and calls dateSince()
 * to move the new entries to the invented time. One Dice serves the whole run, so adding, removing
 * or reordering a roll shifts the choices after it.
 */
#include "orders/shop_demo_history.h"

#include "catalogue/catalogue_stock.h"
#include "catalogue/product_sales.h"
#include "customers/credit_ledger.h"
#include "customers/customer_figures.h"
#include "demo_store.h"
#include "orders/ledger_payments.h"
#include "orders/order_ledger.h"
#include "orders/order_sales.h"
#include "orders/order_states.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace ShopDemoHistoryDetail {

const QString marker = u"shopDemoHistory"_s;
const OrderStates::Mover owner{.userId = u"1"_s, .role = u"SHOP_ADMIN"_s};
const OrderStates::Mover deliveryStaff{.userId = u"4"_s, .role = u"DELIVERY_BOY"_s};
// Stock lent to every product while the trade runs, whatever the service's rules on selling
// below zero.
constexpr double room = 100000;

// A fixed sequence of numbers, so every run adds the same trade.
class Dice
{
public:
    int roll(int sides) // 0 .. sides - 1
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift leaves 31 bits and the remainder is below `sides`, so the cast to int cannot
        // overflow. The upper bits are used because the low bits of such a generator repeat after
        // short cycles. `sides` must be above 0.
        return int((m_state >> 33) % quint64(sides));
    }

private:
    quint64 m_state = 58;
};

struct Shop
{
    QString id;
    QStringList sellers;  // user ids that ring up sales
    int salesPerDay;      // at most; between half and all of it
    int deliveriesPerDay; // at most
    QList<QJsonObject> products;
    QList<QJsonObject> customers;
};

QList<QJsonObject> recordsOfShop(const DemoStore &store, const QString &collection,
                                 const QString &shopId)
{
    QList<QJsonObject> records;
    for (const QJsonValue &value : store.list(collection)) {
        const QJsonObject record = value.toObject();
        if (DemoStore::idText(record.value(u"shopId")) == shopId)
            records.append(record);
    }
    return records;
}

// KG gives 0.25 to 2 in quarters, LITER 0.5 to 2 in halves, and other units 1 to 3 whole pieces.
double quantityFor(const QJsonObject &product, Dice &dice)
{
    const QString unit = product.value(u"unit").toString();
    if (unit == u"KG")
        return 0.25 * (1 + dice.roll(8));
    if (unit == u"LITER")
        return 0.5 * (1 + dice.roll(4));
    return 1 + dice.roll(3);
}

// Picks one to four times and skips a product already on the bill, so a bill may be shorter than
// `count` but has at least one line, as the first pick cannot be a repeat. shop.products must not
// be empty, which ensure() sees to.
QJsonArray linesFor(const Shop &shop, Dice &dice)
{
    QJsonArray lines;
    QStringList taken;
    const int count = 1 + dice.roll(4);
    for (int i = 0; i < count; ++i) {
        const QJsonObject &product = shop.products.at(dice.roll(int(shop.products.size())));
        const QString id = DemoStore::idText(product.value(u"id"));
        if (taken.contains(id))
            continue;
        taken.append(id);
        lines.append(QJsonObject{{u"id"_s, id},
                                 {u"amount"_s, product.value(u"basePrice").toDouble()},
                                 {u"quantity"_s, quantityFor(product, dice)}});
    }
    return lines;
}

// Dates what the last step wrote: the order, and the ledger entries from `ledgerFrom` on.
bool dateSince(DemoStore &store, qsizetype ledgerFrom, const QString &orderId,
               const QDateTime &when, const QJsonObject &orderChanges = {})
{
    const QString at = when.toUTC().toString(Qt::ISODateWithMs);
    const QJsonArray ledger = store.list(CreditLedger::collection);
    // Relies on new entries going to the end of the list: if the ledger held 40 entries before the
    // step and holds 42 now, indexes 40 and 41 are re-dated.
    for (qsizetype i = ledgerFrom; i < ledger.size(); ++i) {
        if (!store.update(CreditLedger::collection,
                          DemoStore::idText(ledger.at(i).toObject().value(u"id")),
                          {{u"createdAt"_s, at}}))
            return false;
    }
    if (orderId.isEmpty())
        return true;
    QJsonObject changes = orderChanges;
    // A caller that passes createdAt keeps the order's own date. moveOrder() does so, since a
    // return must not shift the day of the sale.
    if (!changes.contains(u"createdAt"))
        changes.insert(u"createdAt"_s, at);
    return store.update(OrderLedger::collection, orderId, changes).has_value();
}

class Trade
{
public:
    Trade(DemoStore &store, QDateTime now)
        : m_store(store)
        , m_now(std::move(now))
    {
    }

    // One day's sales, deliveries and payments in the shop, at the shop's times before now.
    // The shop opens at 9; today's trade began early enough that some of it is done.
    bool day(const Shop &shop, int daysAgo)
    {
        const QDate date = m_now.date().addDays(-daysAgo);
        const QDateTime nine = OrderSales::dayStart(date).addSecs(9 * 3600);
        // Today opens four hours before now, but not after 9 and not before midnight: at 11:00 it
        // opened at 7:00, at 20:00 it opened at 9:00, at 02:00 it opened at 0:00.
        const QDateTime opening = daysAgo > 0 ? nine
                                              : std::max(OrderSales::dayStart(date),
                                                         std::min(nine, m_now.addSecs(-4 * 3600)));
        const QDateTime &until = m_now;
        // Half the limit plus a roll: a limit of 10 gives 5 to 10 sales, one of 4 gives 2 to 4.
        const int sales = shop.salesPerDay / 2 + m_dice.roll(shop.salesPerDay / 2 + 1);
        for (int i = 0; i < sales; ++i) {
            // Sales are spread evenly over twelve hours, with up to 39 minutes added: 5 sales are
            // 7200 seconds apart, so after a 9:00 opening the first falls between 11:00 and 11:39.
            // With 10 sales the gap is still about 65 minutes, so the times keep rising and the
            // first one past now can end the loop.
            const QDateTime when =
                opening.addSecs(12 * 3600 * (i + 1) / (sales + 1) + 60 * m_dice.roll(40));
            if (when >= until)
                break;
            if (!counterSale(shop, when))
                return false;
        }
        const int deliveries = 1 + m_dice.roll(shop.deliveriesPerDay);
        for (int i = 0; i < deliveries; ++i) {
            const QDateTime when = opening.addSecs(3600 * (2 + 4 * i) + 60 * m_dice.roll(50));
            if (when >= until)
                break;
            if (!delivery(shop, when, daysAgo))
                return false;
        }
        // After the day's last sale, so a payment follows every sale it pays.
        if (date.dayOfWeek() == Qt::Saturday)
            return payments(shop, std::min(opening.addSecs(13 * 3600), m_now));
        return true;
    }

    // What the trade's sales that still stand took from each tracked product, by product id.
    QHash<QString, double> takenByStandingSales() const
    {
        QHash<QString, double> taken;
        for (const QString &id : m_booked) {
            const auto order = m_store.get(OrderLedger::collection, id);
            if (!order || !OrderSales::counts(*order))
                continue;
            for (const QJsonValue &value : order->value(u"product").toArray()) {
                const QJsonObject line = value.toObject();
                const QString productId = DemoStore::idText(line.value(u"id"));
                const auto product = m_store.get(u"products"_s, productId);
                if (product && product->value(u"manageInventory").toBool(true))
                    taken[productId] += line.value(u"quantity").toDouble();
            }
        }
        return taken;
    }

private:
    // Places the order through the ledger under a rolled seller, then re-dates it and writes the
    // amount taken. None means the ledger did not answer 201 with an id or the dating failed. Only
    // orders that pass both enter m_booked, which the final stock sum reads.
    std::optional<QString> book(const Shop &shop, const QJsonObject &body, const QDateTime &when)
    {
        const qsizetype ledgerFrom = m_store.list(CreditLedger::collection).size();
        const QString seller = shop.sellers.at(m_dice.roll(int(shop.sellers.size())));
        const DevResponse answer = OrderLedger::place(m_store, shop.id, seller, QString(), body);
        const QJsonObject booked = answer.body.value(u"data").toObject();
        const QString id = DemoStore::idText(booked.value(u"id"));
        // What the counter took: the bill, or nothing on udhaar.
        const QJsonObject received{
            {u"recievedAmount"_s, body.value(u"paymentType") == u"credit"_s
                                      ? 0.0
                                      : booked.value(u"grandTotal").toDouble()}};
        if (answer.status != 201 || id.isEmpty() ||
            !dateSince(m_store, ledgerFrom, id, when, received))
            return std::nullopt;
        m_booked.append(id);
        return id;
    }

    // The delivery staff take the order on, as the pick route does.
    bool pick(const QString &orderId, const QDateTime &when)
    {
        // The state machine lets a delivery person move only an order they hold or nobody holds,
        // so the id set here must be the one deliveryStaff moves with.
        return m_store
            .update(OrderLedger::collection, orderId,
                    {{u"deliveryBoyId"_s, deliveryStaff.userId},
                     {u"pickedAt"_s, std::min(when, m_now).toUTC().toString(Qt::ISODateWithMs)}})
            .has_value();
    }

    // Moves the order through its state machine (stock, ledger and the customer's figures as
    // the live routes move them) at `when`, or now when that is earlier.
    bool moveOrder(const QString &orderId, OrderStates::Move move, const OrderStates::Mover &mover,
                   const QDateTime &when, const QString &reason = {})
    {
        // Must name a field for each Move, as value() gives an empty key for one it lacks. These
        // are the fields changesOf() stamps with the real clock; dateSince() then overwrites them
        // with the invented time.
        static const QHash<OrderStates::Move, QString> stamps{
            {OrderStates::Move::deliver, u"deliveredAt"_s},
            {OrderStates::Move::cancel, u"cancelledAt"_s},
            {OrderStates::Move::takeBack, u"returnedAt"_s}};
        const QDateTime at = std::min(when, m_now);
        const qsizetype ledgerFrom = m_store.list(CreditLedger::collection).size();
        const auto order = m_store.get(OrderLedger::collection, orderId);
        DevResponse refused;
        return order && OrderStates::move(m_store, *order, move, mover, reason, &refused) &&
               dateSince(m_store, ledgerFrom, orderId, at,
                         {{u"createdAt"_s, order->value(u"createdAt")},
                          {stamps.value(move), at.toUTC().toString(Qt::ISODateWithMs)}});
    }

    bool counterSale(const Shop &shop, const QDateTime &when)
    {
        // The repeats are the odds: of nine entries three are cash, three UPI, two card and one
        // credit.
        static const QStringList payments{u"cash"_s, u"cash"_s, u"cash"_s, u"upi"_s,   u"upi"_s,
                                          u"upi"_s,  u"card"_s, u"card"_s, u"credit"_s};
        const QString payment = payments.at(m_dice.roll(int(payments.size())));
        // A credit sale needs someone to owe it, so it always names a customer; of the others
        // about one in three does.
        const bool named = payment == u"credit" || m_dice.roll(3) == 0;
        // The 1e9 offered is there to cover the bill; book() then stores the grandTotal as the
        // amount received, or 0 on credit.
        QJsonObject body{{u"product"_s, linesFor(shop, m_dice)},
                         {u"paymentType"_s, payment},
                         {u"recievedAmount"_s, payment == u"credit" ? 0 : 1e9},
                         {u"orderType"_s, u"DINE_IN"_s}};
        if (named)
            body.insert(u"customerId"_s,
                        shop.customers.at(m_dice.roll(int(shop.customers.size()))).value(u"id"));
        const std::optional<QString> id = book(shop, body, when);
        if (!id)
            return false;
        return m_dice.roll(20) != 0 || moveOrder(*id, OrderStates::Move::takeBack, owner,
                                                 when.addSecs(3 * 3600), u"Damaged pack"_s);
    }

    bool delivery(const Shop &shop, const QDateTime &when, int daysAgo)
    {
        const QJsonValue customer =
            shop.customers.at(m_dice.roll(int(shop.customers.size()))).value(u"id");
        const QJsonObject body{{u"product"_s, linesFor(shop, m_dice)},
                               {u"customerId"_s, customer},
                               {u"paymentType"_s, m_dice.roll(2) == 0 ? u"cash"_s : u"upi"_s},
                               {u"recievedAmount"_s, 1e9},
                               {u"orderType"_s, u"DELIVERY"_s}};
        // On past days 0 is cancelled, 1 is delivered and returned a day later, and 2 to 11 stay
        // delivered. Today 0 to 5 are picked and 6 to 11 are left waiting.
        const int fate = m_dice.roll(12);
        const std::optional<QString> id = book(shop, body, when);
        if (!id)
            return false;
        // Today's: waiting, or taken on by the delivery staff and on the way.
        if (daysAgo == 0)
            return fate >= 6 || pick(*id, when.addSecs(1800));
        if (fate == 0)
            return moveOrder(*id, OrderStates::Move::cancel, owner, when.addSecs(3600));
        if (!pick(*id, when.addSecs(1800)) ||
            !moveOrder(*id, OrderStates::Move::deliver, deliveryStaff, when.addSecs(2 * 3600)))
            return false;
        return fate != 1 || moveOrder(*id, OrderStates::Move::takeBack, owner, when.addDays(1),
                                      u"Damaged pack"_s);
    }

    // Customers who owe pay part of it.
    bool payments(const Shop &shop, const QDateTime &when)
    {
        const qsizetype ledgerFrom = m_store.list(CreditLedger::collection).size();
        for (const QJsonObject &listed : shop.customers) {
            // Read from the store, because the shop's own list dates from before the trade. A
            // negative balance is a debt, so -450 means 450 owed; a customer who is gone owes 0.
            const auto customer =
                m_store.get(u"customers"_s, DemoStore::idText(listed.value(u"id")));
            const double owed = customer ? -CreditLedger::balanceOf(*customer) : 0;
            if (owed < 100)
                continue;
            // Pays everything or half in whole rupees: 451 owed gives round(225.5), which is 226.
            const double paid = m_dice.roll(2) == 0 ? std::round(owed / 2) : owed;
            if (!LedgerPayments::receive(
                    m_store, *customer,
                    {.type = CreditLedger::payment,
                     .amount = paid,
                     .description = m_dice.roll(2) == 0 ? u"Paid in cash"_s : u"Paid by UPI"_s,
                     .referenceType = u"MANUAL"_s}))
                return false;
        }
        return dateSince(m_store, ledgerFrom, QString(), when);
    }

    DemoStore &m_store;
    QDateTime m_now;
    Dice m_dice;
    QStringList m_booked; // the trade's orders, by id
};

Shop shopOf(const DemoStore &store, const QString &id, QStringList sellers, int salesPerDay,
            int deliveriesPerDay)
{
    Shop shop{id, std::move(sellers), salesPerDay, deliveriesPerDay, {}, {}};
    for (const QJsonObject &product : recordsOfShop(store, u"products"_s, id)) {
        // The base price becomes the line amount in linesFor(), so products without one above 0
        // are not sold.
        if (product.value(u"basePrice").toDouble() > 0)
            shop.products.append(product);
    }
    shop.customers = recordsOfShop(store, u"customers"_s, id);
    return shop;
}

// Adds `amount`, and what `more` holds for the product, to the stock of every product of the
// shops.
bool addToStocks(DemoStore &store, const QList<Shop> &shops, double amount,
                 const QHash<QString, double> &more = {})
{
    QStringList shopIds;
    for (const Shop &shop : shops)
        shopIds.append(shop.id);
    return store.updateEach(u"products"_s, [&](const QJsonObject &product) {
        if (!shopIds.contains(DemoStore::idText(product.value(u"shopId"))))
            return QJsonObject();
        const double stock = product.value(u"currentStock").toDouble() + amount +
                             more.value(DemoStore::idText(product.value(u"id")));
        return QJsonObject{{u"currentStock"_s, CatalogueStock::toGrams(stock)}};
    });
}

} // namespace ShopDemoHistoryDetail

namespace ShopDemoHistory {

bool ensure(DemoStore &store)
{
    using namespace ShopDemoHistoryDetail;
    if (store.get(marker, u"1"_s))
        return true;
    QList<Shop> shops;
    for (Shop shop : {shopOf(store, u"1"_s, {u"1"_s, u"2"_s, u"3"_s, u"3"_s}, 10, 2),
                      shopOf(store, u"2"_s, {u"1"_s}, 4, 1)}) {
        // Dice cannot roll over an empty list, so a shop without priced products or customers is
        // left out. If both shops are, the run adds no trade but still writes the marker.
        if (!shop.products.isEmpty() && !shop.customers.isEmpty())
            shops.append(shop);
    }
    const QDateTime now = OrderSales::shopNow();
    return store.changeTogether([&] {
        if (!addToStocks(store, shops, room))
            return false;
        Trade trade(store, now);
        // Oldest day first, so that each Saturday's payments find the debts run up on the days
        // before.
        for (int daysAgo = days - 1; daysAgo >= 0; --daysAgo) {
            for (const Shop &shop : shops) {
                if (!trade.day(shop, daysAgo))
                    return false;
            }
        }
        // The room goes back less what the books say the trade took (the lines of its sales
        // that still stand): when every sale, cancel and return moved the stock once, each
        // product ends with the demo data's stock, as what is left after the trade.
        const QHash<QString, double> taken = trade.takenByStandingSales();
        // For a tracked product that starts at 20 and sells 7.5, the lent stock falls from 100020
        // to 100012.5, and -100000 + 7.5 brings it back to 20.
        if (!addToStocks(store, shops, -room, taken))
            return false;
        for (const Shop &shop : shops) {
            // Runs after the last re-dating and the stock correction, so it works from the orders
            // as they will stay.
            if (!CustomerFigures::settle(store, shop.id) || !ProductSales::recount(store, shop.id))
                return false;
        }
        // Written last: a step that fails returns before this, so the marker is not set for a run
        // that stopped halfway.
        return store.insert(marker, {{u"id"_s, u"1"_s}, {u"days"_s, days}}).has_value();
    });
}

} // namespace ShopDemoHistory
