#pragma once

class DemoStore;

// Transfers between two large shops for performance runs: shop 4 "Annapurna Mega Mart Wakad"
// of the demo owner, which sells every tenth product of the large shop 3 under the same SKU, and
// 2,000 transfers between shops 3 and 4 in both directions and every status, spread over a year.
// The same data on every run.
namespace LargeShopTransfers {

inline constexpr int shopId = 4;
inline constexpr int transferCount = 2000;

// Adds the second shop, its products and the transfers when the store does not have them yet;
// needs the large shop 3. False when they could not be saved.
bool ensure(DemoStore &store);

} // namespace LargeShopTransfers
