#pragma once

class DemoStore;

// The large shop's purchasing for performance runs: 500 suppliers and 5,000 purchase orders of
// every status (ordered, partly received, received, cancelled), each of one to four of the
// shop's products, loose goods in fractions of a kilogram. The same data on every run.
namespace LargeShopPurchases {

inline constexpr int supplierCount = 500;
inline constexpr int firstSupplierId = 300001;
inline constexpr int orderCount = 5000;
inline constexpr int firstOrderId = 400001;

// Adds the suppliers and orders to the large shop when the store does not have them yet. False
// when they could not be saved.
bool ensure(DemoStore &store);

} // namespace LargeShopPurchases
