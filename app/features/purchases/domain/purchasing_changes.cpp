/*
 * Holds the one shared notifier, created at the first instance() call.
 */
#include "features/purchases/domain/purchasing_changes.h"

PurchasingChanges &PurchasingChanges::instance()
{
    static PurchasingChanges changes;
    return changes;
}
