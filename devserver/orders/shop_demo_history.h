#pragma once

class DemoStore;

// Four weeks of trade in the two demo shops, dated back from the day it is added, for people who
// run the client on the stand-in (quillo-devserver --demo-history, the screenshot tool): counter
// sales in cash, UPI, card and udhaar by the owner, the manager and the seller, some of them
// returned; home deliveries in every state (delivered, cancelled, returned, picked and on the
// way, pending); and customers paying off what they owe. Every sale is booked through the order
// ledger and every delivery, cancel and return made through the order's state machine, as the
// live routes make them, so the stock, the ledger and the customers' figures agree with the
// orders; the products end with the stock the demo data gives them, as what is left after that
// trade. Tests start without it.
namespace ShopDemoHistory {

inline constexpr int days = 28;

// Adds the history once; true when it is there. False when it could not be saved.
bool ensure(DemoStore &store);

} // namespace ShopDemoHistory
