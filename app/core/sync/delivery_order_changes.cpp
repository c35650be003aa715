/*
 * Creates the shared announcer on first use, giving senders and listeners one object.
 */
#include "core/sync/delivery_order_changes.h"

DeliveryOrderChanges &DeliveryOrderChanges::instance()
{
    static DeliveryOrderChanges changes;
    return changes;
}
