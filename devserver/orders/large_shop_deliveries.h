#pragma once

#include "orders/large_shop_orders.h"

class DemoStore;

// The large shop's home deliveries for performance runs: 2,400 delivery orders over the last 60
// days of its year of sales (40 a day), each to a customer of its book, numbered after the year's
// sales: most delivered and paid, one in twenty-five cancelled, one in forty returned (each
// through the order's state machine), and the last two days' still pending, to be paid on
// delivery: what they owe is on their customers' ledgers, as booking puts it there. The
// customers' figures come from these books. The same data on every run.
namespace LargeShopDeliveries {

inline constexpr int orderCount = 2400;
inline constexpr int firstOrderId = LargeShopOrders::firstOrderId + LargeShopOrders::orderCount;

// Adds the delivery orders when the store does not have them yet; needs the large shop and its
// sales. False when they could not be saved.
bool ensure(DemoStore &store);

} // namespace LargeShopDeliveries
