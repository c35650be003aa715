/*
 * Gives the form's view each line's quantity in two forms, decimal and whole, with flags telling
 * how it may be edited.
 */
#include "features/stock_transfer/presentation/widgets/transfer_line_row.h"

#include "core/utils/checked_number.h"
#include "features/stock_transfer/presentation/widgets/transfer_format.h"

// Positions match the case numbers below.
QList<QByteArray> TransferLineRow::roleNames()
{
    return {"productId", "name", "sku",       "quantityText",
            "countText", "unit", "countable", "canDecrease"};
}

QVariant TransferLineRow::roleValue(int role) const
{
    switch (role) {
    case 0:
        return item.productId;
    case 1:
        return item.productName;
    case 2:
        return item.sku;
    case 3:
        return TransferFormat::plainDecimal(item.quantity);
    case 4:
        // Clamped first, since converting a double beyond the integer's range is undefined.
        return QString::number(CheckedNumber::clamped<qint64>(item.quantity));
    case 5:
        return item.unit;
    case 6:
        return item.isCountable;
    case 7:
        // At 2 a counted line can go down to 1; at 1 it can't go lower.
        return item.isCountable && item.quantity > 1;
    default:
        return {};
    }
}
