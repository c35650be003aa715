#pragma once

class DemoStore;

// The demo customer's history in the portal: her home in Narayan Peth and five orders booked in
// both demo shops over the last months (delivered, out for delivery with the demo delivery
// staff, and pending), dated back from the day it is added. Added the first time anyone uses the
// portal or delivery staff read their orders, so the shops' own books stay as the demo data has
// them until then.
namespace PortalDemoHistory {

// Adds the history once; true when it is there (or the demo customer is not). False when it
// could not be saved.
bool ensure(DemoStore &store);

} // namespace PortalDemoHistory
