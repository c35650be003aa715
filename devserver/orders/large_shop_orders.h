#pragma once

class DemoStore;

// The large shop's year of sales for performance runs: 20,400 booked orders over its products
// and customers (a third of them walk-in sales), one to four lines each, paid by cash, UPI or
// card, one in forty returned. The same data on every run.
namespace LargeShopOrders {

inline constexpr int orderCount = 20400;
inline constexpr int firstOrderId = 500001;

// Adds the orders when the store does not have them yet. False when they could not be saved.
bool ensure(DemoStore &store);

} // namespace LargeShopOrders
