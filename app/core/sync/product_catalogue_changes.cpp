/*
 * Builds the catalogue announcer once, so all callers of instance() share its signals.
 */
#include "core/sync/product_catalogue_changes.h"

ProductCatalogueChanges &ProductCatalogueChanges::instance()
{
    static ProductCatalogueChanges changes;
    return changes;
}
