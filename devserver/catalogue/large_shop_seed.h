#pragma once

class DemoStore;

// A large shop for performance runs: shop 3 "Annapurna Mega Mart" of the demo owner, with 60
// categories and 15,000 products (names in English and Hindi, loose goods sold by the kg with
// fractional stock, some out of stock or running low), and its customer book
// (customers/large_shop_customers.h), its year of sales (orders/large_shop_orders.h) and its
// purchasing (purchasing/large_shop_purchases.h). The same data on every run.
namespace LargeShopSeed {

inline constexpr int shopId = 3;
inline constexpr int categoryCount = 60;
inline constexpr int productCount = 15000;

// Adds the shop, its customers and its sales, when the store does not have them yet, and counts
// its products' sales figures (catalogue/product_sales.h). False when they could not be saved.
bool ensure(DemoStore &store);

// What --large-shop adds: the shop with its deliveries (orders/large_shop_deliveries.h) and shop
// 4 with the transfers between the two (transfers/large_shop_transfers.h), once. A store they
// were added to keeps what the routes made of them since: a shop its owner deleted stays
// deleted. False when they could not be saved.
bool ensureWithDeliveriesAndTransfers(DemoStore &store);

} // namespace LargeShopSeed
