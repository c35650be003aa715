/*
 * Holds the one shared announcer, built on first use.
 */
#include "features/stock_transfer/domain/stock_transfer_changes.h"

StockTransferChanges &StockTransferChanges::instance()
{
    static StockTransferChanges changes;
    return changes;
}
