/*
 * Keeps one shop announcer per process, constructed when instance() is first called.
 */
#include "core/sync/shop_list_changes.h"

ShopListChanges &ShopListChanges::instance()
{
    static ShopListChanges changes;
    return changes;
}
