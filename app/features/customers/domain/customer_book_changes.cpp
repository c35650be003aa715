/*
 * Creates the shared notifier on the first call and returns that same object afterwards.
 */
#include "features/customers/domain/customer_book_changes.h"

CustomerBookChanges &CustomerBookChanges::instance()
{
    static CustomerBookChanges changes;
    return changes;
}
