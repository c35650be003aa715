#pragma once

// The sale screen's header counters.
struct PosOrderCounts
{
    int deliveryCount = 0; // delivery orders still pending
    int heldCount = 0;     // held orders of this user and shop on the device

    bool operator==(const PosOrderCounts &) const = default;
};
