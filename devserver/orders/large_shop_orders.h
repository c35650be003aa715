#pragma once

#include "orders/order_states.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <optional>

class DemoStore;

// The large shop's year of sales for performance runs: 20,400 booked orders over its products
// and customers (a third of them walk-in sales), one to four lines each, paid by cash, UPI or
// card, one in forty returned through the order's state machine; its customers' figures come
// from these books. The products' stock is what is left after the year. The same data on every
// run.
namespace LargeShopOrders {

inline constexpr int orderCount = 20400;
inline constexpr int firstOrderId = 500001;
inline constexpr int dayCount = 365;

// What the large shop's orders are made of: its products, and its customers by id.
struct ShopRecords
{
    QList<QJsonObject> products;
    QHash<int, QJsonObject> customers;
};

// The large shop's products and customers as the store has them (none without the shop).
ShopRecords shopRecords(const DemoStore &store);

// The shop's owner, who takes its orders back, cancels and delivers them.
OrderStates::Mover owner();

// 09:00 in India on that day of the year of sales (from 0, the 1st of December 2025).
QDateTime openingOf(int day);

// The shop's sale number `index` (from 0; its id and invoice number follow from it), booked and
// paid at `when`: one to four lines of its products, to that customer or walk-in.
QJsonObject sale(int index, const QDateTime &when, std::optional<int> customerId,
                 const ShopRecords &records);

// Adds the orders when the store does not have them yet. False when they could not be saved.
bool ensure(DemoStore &store);

} // namespace LargeShopOrders
