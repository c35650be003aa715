#pragma once

class DemoStore;

// The large shop's customer book for performance runs: 5,000 customers with English and Hindi
// names, a third of them owing the shop, some with an advance, each balance opened by a ledger
// entry; and one customer with a ledger of 3,000 entries. The same data on every run.
namespace LargeShopCustomers {

inline constexpr int customerCount = 5000;
inline constexpr int firstCustomerId = 200001;
// The customer whose ledger holds busyLedgerEntries entries.
inline constexpr int busyCustomerId = firstCustomerId;
inline constexpr int busyLedgerEntries = 3000;

// Adds the customers and their ledgers to the large shop when the store does not have them yet.
// False when they could not be saved.
bool ensure(DemoStore &store);

} // namespace LargeShopCustomers
